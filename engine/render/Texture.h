#pragma once
// A texture: a named picture of a size. Pixels are not kept (the OpenGL back end reads the file when
// it draws); headless code only needs the name and the size.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/res/ResourcePath.h"

namespace engine {

enum class TextureWrapMode { Repeat, Clamp, Mirror };
enum class FilterMode { Point, Bilinear, Trilinear };

class Texture : public Object {
  public:
    explicit Texture(std::string name = {}, int width = 0, int height = 0)
        : Object(std::move(name)), width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    // The picture file; empty for textures made in code.
    const std::string& picturePath() const { return picturePath_; }
    void SetPicturePath(std::string path) { picturePath_ = std::move(path); }

    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;

    // Resources loader: "<path>.png" (only its size is read).
    static std::shared_ptr<Texture> LoadFrom(const ResourcePath& path);

  private:
    int width_;
    int height_;
    std::string picturePath_;
};

}  // namespace engine
