#include "engine/res/Templates.h"

#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeLocal.h"
#include "engine/res/Resources.h"

namespace engine {
namespace {

std::map<std::string, Templates::Builder, std::less<>>& Builders() {
    static std::map<std::string, Templates::Builder, std::less<>> builders;
    return builders;
}

// The templates built for one runtime.
struct TemplateCache {
    explicit TemplateCache(Runtime&) {}
    std::map<std::string, Ref<GameObject>, std::less<>> built;
};

// The current runtime's template built by builder (registered under path), built on first use.
GameObject* Built(std::string_view path, const Templates::Builder& builder) {
    auto& cache = RuntimeLocal<TemplateCache>::Get();
    auto it = cache.built.find(path);
    if (it != cache.built.end() && it->second) return it->second.Get();

    auto& runtime = Runtime::Current();
    runtime.BeginTemplateBuild();
    GameObject* root = nullptr;
    try {
        root = builder();
    } catch (const std::exception& e) {
        Log::Errorf("Template '{}' could not be built: {}", path, e.what());
    }
    runtime.EndTemplateBuild();
    if (!root) return nullptr;
    cache.built[std::string(path)] = root;
    return root;
}

void EnsureResourceLoader() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Resources::RegisterLoader<GameObject>([](const ResourcePath& path) -> std::shared_ptr<GameObject> {
        // A path no template is registered under is not this loader's (and not worth a warning here).
        auto builder = Builders().find(path.Path());
        if (builder == Builders().end()) return nullptr;
        // The runtime owns template objects; the pointer handed out owns nothing.
        return std::shared_ptr<GameObject>(Built(path.Path(), builder->second), [](GameObject*) {});
    });
}

}  // namespace

void Templates::Register(const std::string& path, Builder builder) {
    EnsureResourceLoader();
    Builders()[path] = std::move(builder);
}

bool Templates::IsRegistered(std::string_view path) {
    return Builders().find(path) != Builders().end();
}

GameObject* Templates::Load(std::string_view path) {
    auto builder = Builders().find(path);
    if (builder == Builders().end()) {
        Log::Warningf("No object template is registered under '{}'", path);
        return nullptr;
    }
    return Built(path, builder->second);
}

void Templates::Clear() {
    Builders().clear();
}

}  // namespace engine
