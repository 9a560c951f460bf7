/*
 * Holds a material's properties in one map per kind and loads materials from JSON files. Lookups
 * that find nothing return a fixed default and add nothing, while setters create the entry they
 * need. A texture shares its slot with its scale and offset, so any of the three setters creates
 * the whole slot. LoadFrom reads the file, builds a material and fills it through the same
 * setters, so loaded values follow the same rules as values set in code.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/storage/Files.h"

namespace engine {

Material::Material(std::string name, std::string shaderName)
    : Object(std::move(name)), shaderName_(std::move(shaderName)) {
    // Both main properties exist from the start, so HasProperty is true for them even before
    // anyone sets a value.
    colors_[kColor] = Color::white;
    textures_[kMainTexture] = {};
}

// Members are listed by hand, so a new field must be added here or copies lose it. Textures are
// copied as pointers: both materials share the same Texture objects.
Material::Material(const Material& other)
    : Object(other),
      renderQueue(other.renderQueue),
      shaderName_(other.shaderName_),
      floats_(other.floats_),
      vectors_(other.vectors_),
      colors_(other.colors_),
      textures_(other.textures_),
      keywords_(other.keywords_) {}

bool Material::HasProperty(std::string_view name) const {
    return floats_.contains(name) || vectors_.contains(name) || colors_.contains(name) ||
           textures_.contains(name);
}

float Material::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view name, float value) {
    floats_.insert_or_assign(std::string(name), value);
}

// Vectors and colours live in separate maps, and each getter tries its own first. After
// SetColor("_Tint", red) alone, GetVector("_Tint") gives red as a vector; a later SetVector on
// that name leaves GetColor at red.
Vector4 Material::GetVector(std::string_view name) const {
    if (auto it = vectors_.find(name); it != vectors_.end()) return it->second;
    if (auto it = colors_.find(name); it != colors_.end()) return Vector4(it->second);
    return Vector4::zero;
}

void Material::SetVector(std::string_view name, const Vector4& value) {
    vectors_.insert_or_assign(std::string(name), value);
}

Color Material::GetColor(std::string_view name) const {
    if (auto it = colors_.find(name); it != colors_.end()) return it->second;
    if (auto it = vectors_.find(name); it != vectors_.end()) return Color(it->second);
    return Color::white;
}

void Material::SetColor(std::string_view name, const Color& value) {
    colors_.insert_or_assign(std::string(name), value);
}

// Makes a missing slot with scale (1, 1), offset (0, 0) and no texture. HasProperty is true for
// the name from then on, even if only a scale was set.
Material::TextureSlot& Material::Slot(std::string_view name) {
    auto it = textures_.find(name);
    if (it == textures_.end()) it = textures_.emplace(std::string(name), TextureSlot{}).first;
    return it->second;
}

const Material::TextureSlot* Material::FindSlot(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : &it->second;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const TextureSlot* slot = FindSlot(name);
    return slot ? slot->texture : nullptr;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Slot(name).texture = std::move(texture);
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    const TextureSlot* slot = FindSlot(name);
    return slot ? slot->scale : Vector2::one;
}

void Material::SetTextureScale(std::string_view name, const Vector2& value) {
    Slot(name).scale = value;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    const TextureSlot* slot = FindSlot(name);
    return slot ? slot->offset : Vector2::zero;
}

void Material::SetTextureOffset(std::string_view name, const Vector2& value) {
    Slot(name).offset = value;
}

void Material::DisableKeyword(std::string_view keyword) {
    // Erasing by a string_view key directly needs C++23, so the entry is found first.
    if (auto it = keywords_.find(keyword); it != keywords_.end()) keywords_.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return keywords_.contains(keyword);
}

// Replaces the maps and the keyword set outright, so properties missing in `other` disappear here.
// renderQueue is left as it was.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    if (&other == this) return;
    floats_ = other.floats_;
    vectors_ = other.vectors_;
    colors_ = other.colors_;
    textures_ = other.textures_;
    keywords_ = other.keywords_;
}

namespace {

std::optional<Color> ReadColor(const nlohmann::json& value) {
    // Three numbers get alpha 1: [1, 0.5, 0] becomes (1, 0.5, 0, 1). Values are passed on without
    // clamping.
    if (!value.is_array() || value.size() < 3 || value.size() > 4) return std::nullopt;
    for (const auto& part : value)
        if (!part.is_number()) return std::nullopt;
    return Color(value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                 value.size() == 4 ? value[3].get<float>() : 1.0f);
}

std::shared_ptr<Texture> LoadTexture(const std::string& path, const std::string& materialPath) {
    if (!Resources::HasLoader<Texture>()) {
        Log::Warningf("Material \"{}\": no texture loader registered for \"{}\"", materialPath, path);
        return nullptr;
    }
    return Resources::Load<Texture>(path);
}

}  // namespace

std::shared_ptr<Material> Material::LoadFrom(const ResourcePath& path) {
    auto file = path.FindFile({".mat.json"});
    if (!file) return nullptr;
    auto text = Files::ReadAllText(*file);
    if (!text) return nullptr;
    // The last argument turns parse exceptions off; a syntax error yields a discarded value,
    // tested next.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    // Resources logs the failure (one line) and gives null.
    if (doc.is_discarded() || !doc.is_object())
        throw std::runtime_error("the material file is not a JSON object");
    auto material = std::make_shared<Material>(path.Name(), doc.value("shader", std::string("Standard")));
    if (doc.contains("renderQueue") && doc["renderQueue"].is_number_integer())
        material->renderQueue = doc["renderQueue"].get<int>();
    if (doc.contains("color")) {
        if (auto c = ReadColor(doc["color"])) {
            material->SetColor(*c);
        } else {
            Log::Warningf("Material \"{}\": \"color\" is not [r, g, b(, a)]", path.Path());
        }
    }
    if (doc.contains("mainTexture") && doc["mainTexture"].is_string())
        material->SetMainTexture(LoadTexture(doc["mainTexture"].get<std::string>(), path.Path()));
    if (doc.contains("floats") && doc["floats"].is_object()) {
        for (const auto& [name, value] : doc["floats"].items())
            if (value.is_number()) material->SetFloat(name, value.get<float>());
    }
    // Applied after "color", so a "_Color" entry here replaces it. Entries that are not colours
    // are skipped without a log line.
    if (doc.contains("colors") && doc["colors"].is_object()) {
        for (const auto& [name, value] : doc["colors"].items())
            if (auto c = ReadColor(value)) material->SetColor(name, *c);
    }
    // Likewise a "_MainTex" entry here replaces "mainTexture", even when its load gives null.
    if (doc.contains("textures") && doc["textures"].is_object()) {
        for (const auto& [name, value] : doc["textures"].items())
            if (value.is_string())
                material->SetTexture(name, LoadTexture(value.get<std::string>(), path.Path()));
    }
    return material;
}

}  // namespace engine
