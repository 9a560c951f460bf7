#pragma once
// A virtual X display for the window tests: Xvfb on a free display number, with Mesa's software
// renderer behind OpenGL. Stopped (by its process id) when the object goes. Tests skip with the
// reason when Xvfb is not installed (tools/install-deps installs it).
#include <sys/types.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace test {

class Xvfb {
  public:
    Xvfb(int width = 1280, int height = 2000);
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    bool running() const { return pid_ > 0 && !display_.empty(); }
    // ":N"
    const std::string& display() const { return display_; }
    // Why it is not running.
    const std::string& reason() const { return reason_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
    std::string reason_;
};

// An RGBA picture, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    bool empty() const { return pixels.empty(); }
    const std::uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    // Pixels in [x0, x1) x [y0, y1) (clamped to the picture) that `test` accepts.
    template <typename F>
    int Count(int x0, int y0, int x1, int y1, F test) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x)
                if (test(At(x, y))) ++n;
        return n;
    }
    // The picture as a PNG (for looking at a failure).
    bool Save(const std::filesystem::path& file) const;
};

// Reads a PNG (or any picture stb_image reads); empty when it cannot.
Picture ReadPicture(const std::filesystem::path& file);

// Within `tolerance` of the colour in every channel.
bool Near(const std::uint8_t* pixel, int r, int g, int b, int tolerance = 24);

}  // namespace test
