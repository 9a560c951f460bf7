#pragma once
// A material: a shader name and named properties (floats, vectors, colours, textures with scale
// and offset). Materials are shared by the renderers that use them; Renderer::material() makes the
// renderer its own copy, named "<name> (Instance)", so that changing it leaves the shared one alone.
//
// "_Color" is the main colour and "_MainTex" the main texture. A colour that was never set reads
// white, a float 0, a vector zero, a texture null, a texture scale (1, 1) and offset (0, 0).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/render/Texture.h"
#include "engine/res/ResourcePath.h"

namespace engine {

class Material : public Object {
  public:
    static constexpr const char* kColor = "_Color";
    static constexpr const char* kMainTexture = "_MainTex";

    explicit Material(std::string name = "New Material", std::string shaderName = "Standard");
    // A copy of every property, under the same name.
    Material(const Material& other);

    const std::string& shaderName() const { return shaderName_; }
    void SetShaderName(std::string name) { shaderName_ = std::move(name); }
    int renderQueue = 2000;

    Color color() const { return GetColor(kColor); }
    void SetColor(const Color& value) { SetColor(kColor, value); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(kMainTexture, std::move(texture)); }
    Vector2 mainTextureScale() const { return GetTextureScale(kMainTexture); }
    void SetMainTextureScale(const Vector2& value) { SetTextureScale(kMainTexture, value); }
    Vector2 mainTextureOffset() const { return GetTextureOffset(kMainTexture); }
    void SetMainTextureOffset(const Vector2& value) { SetTextureOffset(kMainTexture, value); }

    // True once the property has been set (or copied in).
    bool HasProperty(std::string_view name) const;

    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, const Vector4& value);
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Color& value);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    Vector2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, const Vector2& value);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const Vector2& value);

    void EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    // Takes over every property and keyword of `other` (the shader and the name stay).
    void CopyPropertiesFromMaterial(const Material& other);

    // Resources loader: "<path>.mat.json", e.g.
    //   {"shader":"Unlit/Texture","color":[1,1,1,1],"mainTexture":"Textures/Cloth",
    //    "floats":{"_Glossiness":0.5},"colors":{"_TintColor":[1,0,0,1]}}
    // (textures by resource path; a missing texture is logged and left empty).
    static std::shared_ptr<Material> LoadFrom(const ResourcePath& path);

  private:
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vector2 scale = Vector2::one;
        Vector2 offset = Vector2::zero;
    };
    TextureSlot& Slot(std::string_view name);
    const TextureSlot* FindSlot(std::string_view name) const;

    std::string shaderName_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, TextureSlot, std::less<>> textures_;
    std::set<std::string, std::less<>> keywords_;
};

}  // namespace engine
