#include "support/ScriptedShots.h"

#include <limits>

#include "engine/ui/events/EventData.h"
#include "match/GameCtl.h"
#include "table/BagCtl.h"
#include "table/balls/BallCtlBase.h"
#include "table/cue/PowerSlotCtl.h"

namespace test {

namespace {

constexpr float kBallRadius = 0.5f;
constexpr float kLargestCut = 60;

}  // namespace

std::optional<engine::Vector3> BestShot(const GameCtl& game) {
    if (!game.MainBallCtl || !game.TableCtl) return std::nullopt;
    const engine::Vector3 cue = game.MainBallCtl->transform()->position();
    std::optional<engine::Vector3> best;
    float bestCut = std::numeric_limits<float>::max();
    for (const auto& ball : game.AllBallCtlList) {
        if (!ball || ball.Get() == game.MainBallCtl.Get() || ball->Ball()->IntoBag) continue;
        const engine::Vector3 target = ball->transform()->position();
        for (const auto& bag : game.TableCtl->bags) {
            engine::Vector3 toPocket = bag->transform()->position() - target;
            toPocket.y = 0;
            const engine::Vector3 ghost = target - toPocket.normalized() * (2 * kBallRadius);
            engine::Vector3 aim = ghost - cue;
            aim.y = 0;
            const float cut = engine::Vector3::Angle(aim, toPocket);
            if (cut < bestCut && cut < kLargestCut) {
                bestCut = cut;
                best = aim.normalized();
            }
        }
    }
    return best;
}

void ShootThroughSlider(GameCtl& game, PowerSlotCtl& slider, const engine::Vector3& direction, float power,
                        const engine::Vector2& hitPoint, const std::function<void()>& frame) {
    if (!game.cueCtl || !slider.slider) return;
    game.cueCtl->SetPowDire(engine::Vector3(direction.x, 0, direction.z).normalized(), true);
    game.cueCtl->SetPoint(hitPoint.x, hitPoint.y);
    engine::ui::PointerEventData finger;
    slider.OnPointerDown(finger);
    slider.slider->SetValue(power);
    frame();
    slider.OnPointerUp(finger);
}

}  // namespace test
