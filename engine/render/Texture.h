#pragma once
// A picture by size, as the UI and materials refer to it. Nothing is drawn headless; the desktop
// renderer uploads the picture file when it draws, or the pixels of a texture made in code.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class TextureFormat { RGBA32, Alpha8 };

struct Texture {
    std::string name;
    int width = 0;  // pixels
    int height = 0;
    std::string picturePath;  // empty for a texture made in code

    // A texture made in code: its pixels (rows from the top; 4 bytes a pixel for RGBA32, 1 for
    // Alpha8). `version` goes up on every change, and the rows changed since the renderer last
    // uploaded them are changedRowsBegin .. changedRowsEnd (empty: the whole picture).
    TextureFormat format = TextureFormat::RGBA32;
    std::vector<std::uint8_t> pixels;
    std::uint64_t version = 0;
    int changedRowsBegin = 0;
    int changedRowsEnd = 0;

    bool HasPicture() const { return !picturePath.empty() || !pixels.empty(); }
    // Records that rows [begin, end) changed.
    void MarkRowsChanged(int begin, int end);
};

inline void Texture::MarkRowsChanged(int begin, int end) {
    if (changedRowsBegin >= changedRowsEnd) {
        changedRowsBegin = begin;
        changedRowsEnd = end;
    } else {
        changedRowsBegin = begin < changedRowsBegin ? begin : changedRowsBegin;
        changedRowsEnd = end > changedRowsEnd ? end : changedRowsEnd;
    }
    ++version;
}

}  // namespace engine
