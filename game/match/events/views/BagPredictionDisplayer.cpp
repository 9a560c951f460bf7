/*
 * Shows the next event as an icon and, when a turn starts, flies that icon to its pocket and has
 * the listener create the event there. CreateNewPrediction fills the current icon and its numbers;
 * OnStart hands them to the "pre" set, so a new icon can be shown while the old one is in flight.
 * The flight is a chain of steps: to the centre, to the pocket, then removal and report. A guide
 * line from the root to the pocket runs on its own beside it. In the stored numbers -1 stands for
 * none.
 */
#include "match/events/views/BagPredictionDisplayer.h"

#include <vector>

#include "core/EventMgr.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/res/Resources.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "match/GameCtl.h"
#include "match/events/BagEventFactory.h"
#include "match/events/IPredictionMessageListener.h"
#include "match/events/PocketEventPaths.h"
#include "table/BagCtl.h"
#include "ui/ResMgr.h"
#include "ui/effects/UILine.h"

namespace {

constexpr const char* kMoveId = "BagPredictionDisplayer";
constexpr const char* kScaleId = "BagPredictionDisplayer0";
constexpr float kStepTime = 0.5f;
constexpr float kPause = 0.3f;
constexpr float kCenterScale = 3.0f;
constexpr float kDelayShow = 1.0f;
constexpr float kFirstStartLine = 3.0f;
constexpr float kLineDraw = 1.0f;
constexpr float kLineFade = 0.5f;

}  // namespace

void PredictionObject::OnDestroy() {
    // The flight's move and scale are stopped by their shared ids; the guide line's tweens carry
    // no id and are not touched.
    engine::Tweens::Kill(kMoveId);
    engine::Tweens::Kill(kScaleId);
}

void BagPredictionDisplayer::Awake() {
    EventMgr::Add(GameEvent::Start, this, &BagPredictionDisplayer::OnStart);
}

void BagPredictionDisplayer::OnDestroy() {
    // Must mirror Awake, so that no Start event reaches a displayer that is gone.
    EventMgr::Remove(GameEvent::Start, this, &BagPredictionDisplayer::OnStart);
}

void BagPredictionDisplayer::CreateNewPrediction(int eventID, int bagSite) {
    // A separate copy for CreateLine, which may run 3 s later; ClearPrediction resets _curBagSite
    // but leaves this one alone.
    tempSite = bagSite;
    _curBagSite = bagSite;
    _curEventID = eventID;
    engine::GameObject* go = BagEventFactory::CreatePrediction2DComponent(eventID, bagSite);
    if (!go) return;
    go->transform()->SetParent(prodictionRoot.Get(), false);
    go->transform()->SetLocalPosition(engine::Vector3::zero);
    go->transform()->SetLocalScale(engine::Vector3::one);
    showedPredictionTrans = go;
    // Holds the value from the latest Start event, so the line waits 3 s only while that event was
    // a first start.
    if (IsFirstStart) {
        Invoke(&BagPredictionDisplayer::CreateLine, kFirstStartLine);
    } else {
        CreateLine();
    }
}

void BagPredictionDisplayer::OnStart(const std::any& payload) {
    // The pointer form yields null rather than throwing, so a payload of another type counts as
    // not the first start.
    const bool* first = std::any_cast<bool>(&payload);
    IsFirstStart = first && *first;
    if (!showedPredictionTrans) return;
    // Must happen before the next CreateNewPrediction overwrites the current values. The shown
    // icon is emptied below, so a second Start without a new prediction does nothing.
    _preSite = _curBagSite;
    _preEventID = _curEventID;
    prePredictionTrans = showedPredictionTrans;
    showedPredictionTrans = nullptr;
    if (delayShow) {
        delayShow = false;
        Invoke(&BagPredictionDisplayer::MovePrePredictionToCenter, kDelayShow);
    } else {
        MovePrePredictionToCenter();
    }
}

void BagPredictionDisplayer::MovePrePredictionToCenter() {
    if (!prePredictionTrans) return;
    engine::Transform* t = prePredictionTrans->transform();
    engine::TweenMove(t, {0, 0, t->position().z}, kStepTime)->SetId(kMoveId)->OnComplete([this] {
        MovePrePredictionToTableSite();
    });
    engine::TweenScale(t, kCenterScale, kStepTime)->SetId(kScaleId);
    if (auto* anim = prePredictionTrans->GetComponentInChildren<engine::Animator>()) anim->SetTrigger("fly");
}

// Goes through screen space because the pocket is seen by the main camera and the icon by the UI
// camera. A site outside 0 to 5, or a missing table or camera, gives the zero vector. The icon
// asks for depth 0, while the line keeps the depth seen by the main camera.
engine::Vector3 BagPredictionDisplayer::OverPocket(int site, bool atDepthZero) const {
    GameCtl* game = GameCtl::Instance();
    ResMgr* res = ResMgr::Instance();
    BagCtl* bag = game && game->TableCtl && site >= 0 && site < 6
                      ? game->TableCtl->GetBag(static_cast<BagType>(site))
                      : nullptr;
    if (!bag || !res || !res->MainCamera || !res->UICamera) return engine::Vector3::zero;
    const engine::Vector3 drop = bag->intoPos ? bag->intoPos->position() : bag->transform()->position();
    const engine::Vector3 screen = res->MainCamera->WorldToScreenPoint(drop);
    return res->UICamera->ScreenToWorldPoint({screen.x, screen.y, atDepthZero ? 0 : screen.z});
}

void BagPredictionDisplayer::MovePrePredictionToTableSite() {
    if (!prePredictionTrans) return;
    engine::Transform* t = prePredictionTrans->transform();
    // Move and scale share delay and duration, so the icon reaches the pocket at normal size. From
    // the start of the flight that takes 0.5 + 0.3 + 0.5 = 1.3 s.
    engine::TweenMove(t, OverPocket(_preSite, true), kStepTime)
        ->SetDelay(kPause)
        ->SetId(kMoveId)
        ->OnComplete([this] { OnMoveComplete(); });
    engine::TweenScale(t, 1.0f, kStepTime)->SetDelay(kPause)->SetId(kScaleId);
}

void BagPredictionDisplayer::OnMoveComplete() {
    if (!prePredictionTrans) return;
    engine::Destroy(prePredictionTrans.Get());
    // Emptied before the listener is called, so a clear or a new turn started from there finds no
    // icon in flight.
    prePredictionTrans = nullptr;
    if (listener) listener->CreateBagEvent(_preEventID, _preSite, true);
}

void BagPredictionDisplayer::CreateLine() {
    auto source = engine::Resources::Load<engine::GameObject>(PocketEventPaths::kLineTemplate);
    if (!source || !prodictionRoot) return;
    engine::GameObject* go = engine::Instantiate(source.get(), prodictionRoot.Get());
    auto* line = go->GetComponent<UILine>();
    if (!line || !line->startPos || !line->endPos) return;
    const engine::Vector3 from = prodictionRoot->position();
    // Both ends start at the root, so the line grows out of a single point as its end moves to the
    // pocket.
    line->startPos->SetPosition(from);
    line->endPos->SetPosition(from);
    // The callbacks hold this handle and test it, since a clear may destroy the line while it is
    // still being drawn.
    engine::Ref<engine::GameObject> made(go);
    engine::TweenMove(line->endPos.Get(), OverPocket(tempSite, false), kLineDraw)->OnComplete([made] {
        auto* group = made ? made->GetComponent<engine::ui::CanvasGroup>() : nullptr;
        if (!group) return;
        engine::TweenFade(group, 1.0f, kLineFade)->OnComplete([made] {
            if (made) engine::Destroy(made.Get());
        });
    });
}

void BagPredictionDisplayer::ClearPrediction() {
    if (prodictionRoot) {
        std::vector<engine::Transform*> children = prodictionRoot->children();
        for (engine::Transform* child : children)
            engine::Destroy(child->gameObject());
    }
    if (showedPredictionTrans) engine::Destroy(showedPredictionTrans.Get());
    if (prePredictionTrans) engine::Destroy(prePredictionTrans.Get());
    _curBagSite = _curEventID = _preSite = _preEventID = -1;
    showedPredictionTrans = nullptr;
    // Flight steps that are still waiting test this handle first and return once it is empty.
    prePredictionTrans = nullptr;
}

void BagPredictionDisplayer::ReturnToPreTurn(int eventID, int bagSite) {
    ClearPrediction();
    // With -1 there was no event to go back to, so the display just stays empty; otherwise the
    // icon and its line are built anew.
    if (eventID != -1) CreateNewPrediction(eventID, bagSite);
}
