#pragma once
// A picture by size, as the UI and materials refer to it. Nothing is drawn headless; the desktop
// renderer uploads the picture file when it draws.
#include <string>

namespace engine {

struct Texture {
    std::string name;
    int width = 0;  // pixels
    int height = 0;
    std::string picturePath;  // empty for a texture made in code
};

}  // namespace engine
