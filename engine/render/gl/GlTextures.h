#pragma once
// The renderer's textures on the GPU: picture files (PNG and the other formats stb_image reads),
// textures made in code (uploaded again when their version changes, only the changed rows), and
// generated pictures for sprites and textures that have no picture. Pictures go up bottom row
// first, so v = 0 is the bottom of a picture as the meshes expect. Picture files are read once, and
// again when one of them has been written since (WritePng) and its file changed or appeared.
#include <epoxy/gl.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/math/Math.h"
#include "engine/render/Texture.h"

namespace engine {
class FontFace;
struct Sprite;
}  // namespace engine

namespace engine::gl {

struct GlTexture {
    GLuint id = 0;
    bool alphaOnly = false;
};

class GlTextures {
  public:
    explicit GlTextures(FontFace* font) : font_(font) {}
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    GlTexture Of(const Texture& texture);
    // A sprite's picture; a generated picture (a rounded panel with its name) when it has none.
    GlTexture OfSprite(const Sprite& sprite);
    // A plain white texel.
    GlTexture White();
    // What untextured triangles sample: the opaque block of the glyph atlas once it is set (so
    // they batch with text), else the white texel; `uv` is where.
    GlTexture Plain(Vector2& uv);
    void SetAtlas(const Texture* atlas, const Vector2& whiteUv) {
        atlas_ = atlas;
        atlasWhiteUv_ = whiteUv;
    }

  private:
    struct Uploaded {
        GlTexture texture;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
    };
    GlTexture FromFile(const std::string& path, const std::string& name, int width, int height);
    GlTexture Generated(const std::string& name, int width, int height);
    void Upload(Uploaded& slot, Texture& texture);

    FontFace* font_;
    std::unordered_map<const Texture*, Uploaded> memory_;
    // A picture file as read, and when: looked at again once a picture file has been written since.
    struct File {
        GlTexture texture;
        bool generated = false;  // it could not be read: a generated picture stands in
        std::filesystem::file_time_type time;
        std::uint64_t version = 0;
    };
    std::unordered_map<std::string, File> files_;
    std::unordered_map<std::string, std::shared_ptr<Texture>> generated_;
    GlTexture white_;
    const Texture* atlas_ = nullptr;
    Vector2 atlasWhiteUv_;
};

}  // namespace engine::gl
