#pragma once
// The cue of the match (the match's cueCtl). It owns the aim direction PowDire and the hit point,
// poses the cue model behind the cue ball (pulled back while the power slider is dragged), has the
// guide lines recomputed whenever the aim changes (UpdateLine: the aim casts and the pocket hint),
// and makes the strike: one impulse on the cue ball (Power). Power raises nothing; its caller raises
// the Power event (the slider and the AI after the strike, replays before it).
//
// The strike is deterministic: it reads only the aim, the slider value, the hit point, the cue's
// table row and the balls' positions.
#include <any>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

class LineMaterialCtl;

class CueCtl : public engine::Behaviour {
  public:
    static constexpr const char* kCueFolder = "Prefabs/Cue/";
    // The first cue model of a stage appears this late.
    static constexpr float kFirstCueDelay = 1.8f;
    // Hit-point offsets within this of the centre count as the centre.
    static constexpr float kHitPointDeadZone = 0.05f;
    // The strike: F = PowDire x a x 13 x 1.05 x (p / 100 + 1).
    static constexpr float kStrikeBase = 13.0f;
    static constexpr float kStrikeBonus = 1.05f;
    static constexpr float kPowerPropFactor = 5.0f;
    // Hit point to contact point: up by 0.8 y, sideways by 0.4 x.
    static constexpr float kHitPointHeight = 0.8f;
    static constexpr float kHitPointSide = 0.4f;
    static constexpr float kCastLength = 100.0f;
    // A cue model's place at rest: its tip 1 behind the cue ball's centre.
    static constexpr engine::Vector3 kRestPosition{0, 0, 1};

    engine::Ref<engine::Transform> cueTransform;
    engine::Ref<engine::Transform> aiCueTransform;
    int aiCueID = 0;
    float cuePower = 0;
    engine::Vector3 PowDire;
    engine::Vector2 HitPoint;
    float minAngleVelocity = 0.1f;
    float angleVelocity = 2.0f;
    engine::Ref<LineMaterialCtl> lineMaterialCtl_main;
    engine::Ref<LineMaterialCtl> lineMaterialCtl_target;
    engine::Ref<LineMaterialCtl> lineMaterialCtl_reflexLine;
    engine::Ref<LineMaterialCtl> lineMaterialCtl_reflexLine2;
    std::shared_ptr<engine::Material> material_targetLine;
    std::shared_ptr<engine::Material> material_reflexLine;
    // One per ball colour, by ball number modulo 8.
    std::vector<std::shared_ptr<engine::Texture>> _lineTexture;
    engine::Ref<engine::GameObject> Player_Cue;
    engine::Ref<engine::GameObject> AI_Cue;
    // An optional effect object, removed when the aim is on no ball or gives no pocket.
    engine::Ref<engine::GameObject> go;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    void SetPowDire(const engine::Vector3& powDire, bool sendEvent);
    void SetPoint(float x, float y);
    void UpdateUI();
    void UpdateSkin();
    void ShowCue();
    // The strike of every shot (isSimulation: a preview, never aim-corrected).
    void Power(engine::Rigidbody* rgd, float sliderValue, bool isSimulation);
    // A plainer strike with an explicit hit point, unscaled.
    void Power(engine::Rigidbody* rgd, float sliderValue, const engine::Vector2& hitPoint);
    void LoadAICue(int aiCueID);
    void SwitchCue(bool isPlayer);

    // The aim casts: both guide lines for the current aim (the argument is not used).
    void UpdateLine(float targetBallLineLength = -1);
    // The aiming cast from the cue ball along PowDire: whether it meets an object ball first.
    bool HasColliderBall(engine::RaycastHit& hitInfo);
    // The object-ball line's colour by the ball the aiming cast met (aimHit) and the pocket hint of
    // that ball's path.
    void RayCastBag(const engine::Vector3& targetStartPos, const engine::Vector3& targetDire,
                    const engine::RaycastHit& aimHit);
    int GetEdgeIndex(int edgeIndex, int j);
    int GetBagIndex(int bagIndex, int j);

    // The power fraction of a slider value: its whole part over 100.
    static float PowerFraction(float sliderValue) {
        return static_cast<float>(static_cast<int>(sliderValue)) / 100;
    }
    static engine::Vector3 StrikeForce(const engine::Vector3& powDire, float fraction, float cuePower);
    // The shot's right-hand side: PowDire turned 90 degrees about up.
    static engine::Vector3 Side(const engine::Vector3& powDire);
    // Yaw of the cue for an aim direction: the angle from world forward, negative to the left.
    static float Yaw(const engine::Vector3& powDire);
    // "hit_01" to "hit_08" by the power fraction.
    static int HitSoundIndex(float fraction);

  private:
    void OnDragPowSlot(const std::any& argument);
    void OnStageLoadComplete(const std::any&) { RefreshMainLine(); }
    void OnChangeLine(const std::any&);
    void OnRecomputeLines(const std::any&) { UpdateLine(); }
    void OnRegretBall(const std::any&);
    void OnSetCue(const std::any&) { UpdateSkin(); }
    void OnSetCueInStage(const std::any&);
    void OnPower(const std::any&);
    void OnAllBallStop(const std::any&);
    void OnIsTurnAIHit(const std::any&);
    void OnAIStageTurnPlayer(const std::any&);
    void OnAIGameOver(const std::any&);
    void OnAIBoosChangeCue(const std::any& argument);
    void OnClearStage(const std::any&);
    void RefreshMainLine();
    void DestroyEffect();
    void Strike(engine::Rigidbody* rgd, const engine::Vector3& force, const engine::Vector3& contact,
                float fraction);
    engine::GameObject* LoadCueModel(int cueID, bool active);

    bool isFirstBags = false;
    // The cue whose model Player_Cue is.
    int playerCueID_ = 0;
    // The opponent's cue strikes (between the referee's hand-over to the AI and back).
    bool aiCueInUse = false;
};
