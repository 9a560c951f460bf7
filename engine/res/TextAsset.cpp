/*
 * Loads a text resource whole and keeps its bytes unchanged, so that text() can skip a byte-order
 * mark on each call.
 */
#include "engine/res/TextAsset.h"

#include "engine/storage/Files.h"

namespace engine {

TextAsset::TextAsset(std::string name, std::string bytes)
    : assetName(std::move(name)), content(std::move(bytes)) {}

std::string_view TextAsset::text() const {
    std::string_view view = content;
    // Content shorter than the mark is fine: substr from 0 just returns less, and the comparison
    // fails.
    if (view.substr(0, Files::Utf8Bom.size()) == Files::Utf8Bom) view.remove_prefix(Files::Utf8Bom.size());
    return view;
}

std::shared_ptr<TextAsset> TextAsset::LoadFrom(const ResourcePath& path) {
    auto file = path.FindFile({".json", ".lua", ".txt", ""});
    if (!file) return nullptr;
    auto bytes = Files::ReadAllBytes(*file);
    if (!bytes) return nullptr;
    return std::make_shared<TextAsset>(path.Name(), std::move(*bytes));
}

}  // namespace engine
