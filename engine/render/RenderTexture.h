#pragma once
// A picture of a given size that a camera draws into instead of the screen (Camera::targetTexture).
// The desktop renderer draws every enabled camera with a target into its texture each frame and
// keeps the last frame on the GPU; ReadPixels copies a rectangle of it back. Headless nothing is
// drawn, so there is nothing to read.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

// 8-bit RGB pixels, rows from the top.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    const std::uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 3]; }
};

class RenderTexture {
  public:
    // The rectangle of a read-back, in pixels from the bottom left of the texture.
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };
    // What reads the last frame back: set by the renderer that draws the texture, cleared when it goes.
    using FrameReader = std::function<std::optional<RgbPicture>(const Area&)>;

    RenderTexture(int width, int height);
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    // The area of the last frame drawn into the texture; none when no frame was drawn (headless, or
    // not yet) or the area does not lie inside the texture (logged).
    std::optional<RgbPicture> ReadPixels(const Area& area) const;
    bool HasFrame() const { return static_cast<bool>(reader_); }

    void SetFrameReader(FrameReader reader) { reader_ = std::move(reader); }

  private:
    int width_;
    int height_;
    FrameReader reader_;
};

}  // namespace engine
