/*
 * Assembles the match HUD in the scene and connects the match and cue code to it. PlaceMatchHud
 * creates the panel and overlays and adds the miss and effects components to the match object;
 * InstallHudHooks fills the slots through which other code reaches them. The hooks store no HUD
 * objects: they look up the current GameCtl or GamePanel at each call, so they can be installed
 * before the HUD is placed and do nothing while there is none.
 */
#include "hud/HudScene.h"

#include "economy/counters/GoldFrame.h"
#include "engine/core/GameObject.h"
#include "engine/res/Resources.h"
#include "engine/ui/UIObject.h"
#include "hud/HudLook.h"
#include "hud/aids/HPFrame.h"
#include "hud/aids/StockCounterCtl.h"
#include "hud/aids/TelescopeUI.h"
#include "hud/effects/MissManager.h"
#include "hud/effects/SpecialEffectsDisplayer.h"
#include "hud/panel/GamePanel.h"
#include "hud/templates/HudTemplates.h"
#include "match/GameCtl.h"
#include "match/MatchHooks.h"
#include "table/cue/CueHooks.h"
#include "ui/EffectMgr.h"
#include "ui/ShellScene.h"
#include "ui/UIMgr.h"

namespace {

// Searches the match controller's own object, which is where PlaceMatchHud adds the component.
// Null when no match controller exists.
MissManager* Miss() {
    GameCtl* game = GameCtl::Instance();
    return game ? game->GetComponent<MissManager>() : nullptr;
}

engine::Transform* TransformOf(const engine::Component* component) {
    return component ? component->transform() : nullptr;
}

// The HUD element a pocket event flies to, on the current match panel.
engine::Transform* PocketEventPoint(PocketEventHudPoint point) {
    // Null means there is no target to fly to: no current panel, or the wanted element is not set
    // on it. Callers have to be ready for that.
    GamePanel* panel = GamePanel::Current();
    if (!panel) return nullptr;
    switch (point) {
        case PocketEventHudPoint::HpFrame:
            return TransformOf(panel->hpFrame.Get());
        case PocketEventHudPoint::RegretBallButton:
            return TransformOf(panel->regretBallBtnCtl.Get());
        case PocketEventHudPoint::FreeBallButton:
            return TransformOf(panel->freeBallBtnCtl.Get());
        case PocketEventHudPoint::TelescopeIcon:
            return panel->telescopeUI ? panel->telescopeUI->Icon.Get() : nullptr;
        case PocketEventHudPoint::GoldCoin: {
            // The true argument includes inactive children, so the coin is found even while the
            // gold frame is hidden.
            auto* gold = panel->GetComponentInChildren<GoldFrame>(true);
            return gold ? gold->trans_coin.Get() : nullptr;
        }
    }
    return nullptr;
}

SpecialEffectsDisplayer* Displayer() {
    GameCtl* game = GameCtl::Instance();
    return game ? game->GetComponent<SpecialEffectsDisplayer>() : nullptr;
}

}  // namespace

void PlaceMatchHud(const UIShell& shell, engine::GameObject& game) {
    // Canvas and UIMgr are both required. Without them the miss and effects components are not
    // added either.
    if (!shell.canvas || !shell.uiMgr) return;
    auto source = engine::Resources::Load<engine::GameObject>(HudTemplatePaths::GamePanel);
    GamePanel* panel = nullptr;
    // If the template cannot be loaded, panel stays null and the overlays and components below are
    // still set up, only without the button references.
    if (source) {
        engine::GameObject* made = engine::Instantiate(source.get(), shell.canvas->transform());
        made->SetActive(false);
        // Over the node map, under everything else of the canvas: windows, toasts and masks cover it.
        engine::Component* map = shell.uiMgr->MapContainer.Get();
        // Later siblings draw on top. With the map at index 2 the panel goes to 3, directly above
        // it; without a map it goes to 0, below everything else.
        made->transform()->SetSiblingIndex(map ? map->transform()->GetSiblingIndex() + 1 : 0);
        panel = made->GetComponent<GamePanel>();
        shell.uiMgr->GamePanel = panel;
    }

    engine::Transform* effects = shell.effectMgr ? shell.effectMgr->uiEffectContainer.Get() : nullptr;
    // Passing false keeps the effect's local position and scale, so it is laid out relative to the
    // container instead of holding its former world placement.
    if (effects) HudTemplates::BuildGoldComboEffect()->transform()->SetParent(effects, false);

    auto* miss = game.AddComponent<MissManager>();
    // The overlays need the effects container. Without it MissManager is still present, but its
    // mask and oldFilmEffect stay unset.
    if (effects) {
        engine::GameObject* mask = engine::ui::CreateStretchedUIObject("MissMask", effects);
        // AddShape has given the shape the theme's rounded corners; on a full-screen overlay they
        // would leave the screen's corners uncovered.
        HudLook::AddShape(mask, HudLook::Kind::RoundedRect, {0, 0, 0, 0.25f})->SetCornerRadius(0);
        mask->SetActive(false);
        miss->mask = mask;
        engine::GameObject* film = engine::ui::CreateStretchedUIObject("OldFilmEffect", effects);
        engine::ui::ShapeGraphic* sepia =
            HudLook::AddShape(film, HudLook::Kind::RoundedRect, {0.44f, 0.33f, 0.18f, 0.3f});
        sepia->SetCornerRadius(0);
        // The film lies over the whole screen, so it must let taps through to what is below.
        sepia->raycastTarget = false;
        // Only the graphic is switched off and its object stays active, whereas the mask above is
        // hidden as a whole object. Showing them takes SetEnabled for one and SetActive for the
        // other.
        sepia->SetEnabled(false);
        miss->oldFilmEffect = sepia;
    }

    auto* displayer = game.AddComponent<SpecialEffectsDisplayer>();
    if (effects)
        displayer->tipsRoot = engine::ui::CreateStretchedUIObject("MatchEffects", effects)->transform();
    // The displayer gets the panel's two aid buttons, which exist only if the panel was created.
    if (panel) {
        displayer->regretUI = panel->btn_regretBall;
        displayer->freeBallUI = panel->btn_freeBall;
    }
}

void InstallHudHooks() {
    // The slots belong to the MatchHooks singleton, so a second call merely replaces the same
    // callbacks.
    MatchEffectsHooks& effects = MatchHooks::Instance().SpecialEffectsDisplayer;
    effects.Open = [] {
        if (SpecialEffectsDisplayer* displayer = Displayer()) displayer->Open();
    };
    effects.Close = [] {
        if (SpecialEffectsDisplayer* displayer = Displayer()) displayer->Close();
    };
    PocketEventHudHooks& pocketEvents = MatchHooks::Instance().PocketEventHud;
    pocketEvents.Point = PocketEventPoint;
    pocketEvents.StartMissListener = [] {
        if (MissManager* miss = Miss()) miss->StartListener();
    };
    pocketEvents.ClearMissListener = [] {
        if (MissManager* miss = Miss()) miss->ClearListener();
    };
    // The marker position is dropped when no panel is current; it is not stored for a panel that
    // appears later.
    CueHooks::InstallSetRedPoint([](float x, float y) {
        if (GamePanel* panel = GamePanel::Current()) panel->SetRedPoint(x, y);
    });
}
