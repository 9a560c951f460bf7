#pragma once
// Creates UI effects by name, floating text effects over the table, the click effect under the
// finger outside matches, and the glass-break effect of the dice game.
#include <any>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Math.h"

class TextEffect;

class EffectMgr : public engine::Behaviour {
  public:
    static constexpr std::string_view kUIEffectFolder = "Prefabs/UIeffect/";
    static constexpr std::string_view kClickEffect = "clickEffect";
    static constexpr std::string_view kBreakEffect = "break";

    // The EffectMgr woken last; null when none is alive.
    static EffectMgr* Instance() { return instance_.Get(); }

    // The template carrying TextEffect.
    engine::Ref<engine::GameObject> textEffectTemplate;
    engine::Ref<engine::Transform> textEffectContainer;
    engine::Ref<engine::Transform> uiEffectContainer;

    // A new "Prefabs/UIeffect/" + name under uiEffectContainer; null when the template is missing.
    engine::GameObject* CreateUIEffect(const std::string& name);
    // A new floating text at the world position pos.
    TextEffect* CreateTextEffect(const std::string& content, const engine::Color& color,
                                 const engine::Vector3& pos);

    void Awake() override;
    void OnDestroy() override;
    // The click effect where the primary pointer went down, while no stage is in play.
    void Update() override;

  private:
    void OnGlassBroken(const std::any&);

    static inline engine::Ref<EffectMgr> instance_;
};
