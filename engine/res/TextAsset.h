#pragma once
// A text resource (".json", ".lua" or ".txt", tried in that order; then the path as given, for names
// that carry their own extension such as "Lua/main.lua"). Read from disk on every load.
#include <memory>
#include <string>
#include <string_view>

#include "engine/res/ResourcePath.h"

namespace engine {

class TextAsset {
  public:
    TextAsset(std::string name, std::string bytes);

    const std::string& name() const { return assetName; }
    // The text without a leading UTF-8 byte-order mark.
    std::string_view text() const;
    const std::string& bytes() const { return content; }

    static std::shared_ptr<TextAsset> LoadFrom(const ResourcePath& path);

  private:
    std::string assetName;
    std::string content;
};

}  // namespace engine
