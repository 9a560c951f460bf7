#pragma once
// A light, and the scene's ambient light. The desktop renderer lights meshes with the brightest
// enabled directional light (a default light from above when there is none) plus the ambient light;
// point and spot lights are kept for the code that reads them and are not drawn.
#include "engine/core/Component.h"
#include "engine/core/math/Math.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light : public Behaviour {
  public:
    Light() = default;
    Light(const Light& other) = default;

    LightType type = LightType::Directional;
    Color color = Color::white;
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    LightShadows shadows = LightShadows::None;
    int cullingMask = -1;
};

// The ambient light of the current Runtime (the front end's default until a scene sets it).
class RenderSettings {
  public:
    static Color ambientLight();
    static void SetAmbientLight(const Color& color);
};

}  // namespace engine
