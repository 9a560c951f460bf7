#pragma once
// A sprite atlas: the sprites kept in one resource folder. The atlas at "Textures/Flag/Sprite Atlas"
// serves the sprite "Flag_1" from the resource "Textures/Flag/Flag_1".
#include <memory>
#include <string>
#include <string_view>

#include "engine/res/Sprite.h"

class SpriteAtlas {
  public:
    explicit SpriteAtlas(std::string folder) : folder_(std::move(folder)) {}

    // The atlas at path; null when its folder is not among the resources.
    static std::shared_ptr<SpriteAtlas> Load(std::string_view path);

    // The sprite of that name; null when the atlas has none.
    std::shared_ptr<engine::Sprite> GetSprite(std::string_view name) const;
    const std::string& folder() const { return folder_; }

  private:
    std::string folder_;
};

// The sprite at a resource path, or null when there is none there (without a log line).
std::shared_ptr<engine::Sprite> LoadSpriteIfPresent(std::string_view path);
