/*
 * Runs the map button of the item dice and counts the plays reported by event. A click hides the
 * map, switches the music and opens the window with a callback that undoes both.
 */
#include "rewards/dice/GamblingCtrl.h"

#include "core/EventMgr.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "map/MapTools.h"
#include "rewards/dice/ItemDiceWindow.h"
#include "ui/AudioMgr.h"
#include "ui/UIMgr.h"

namespace {

void ShowMap(bool shown) {
    MapTools::SetMapShown(shown);
    UIMgr* ui = UIMgr::Instance();
    // The scene container is shown and hidden together with the map.
    if (ui && ui->SceneContainer) ui->SceneContainer->SetActive(shown);
}

void PlayMusic(BGM music) {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlayBGM(music);
}

}  // namespace

void GamblingCtrl::Awake() {
    EventMgr::Add(GameEvent::ItemDiceCount, this, &GamblingCtrl::OnItemDiceCount);
    if (_btnGambling) _btnGambling->onClick.AddListener(this, &GamblingCtrl::OnBtn);
}

void GamblingCtrl::OnDestroy() {
    EventMgr::Remove(GameEvent::ItemDiceCount, this, &GamblingCtrl::OnItemDiceCount);
}

void GamblingCtrl::OnBtn() {
    ShowMap(false);
    PlayMusic(BGM::bgm_dec);
    // The callback captures nothing and works through the managers, so it does not depend on this
    // button still existing.
    ItemDiceWindow::OpenNew([](bool) {
        PlayMusic(BGM::bgm_lobby);
        ShowMap(true);
    });
}

void GamblingCtrl::OnItemDiceCount(const std::any& count) {
    // The pointer form of any_cast gives null for another type, so such an event is ignored
    // instead of throwing.
    if (const int* n = std::any_cast<int>(&count)) playTimes += *n;
}

void GamblingCtrl::SetActive() {
    if (gameObject()->activeSelf()) return;
    transform()->SetLocalScale(engine::Vector3::zero);
    gameObject()->SetActive(true);
    engine::TweenScale(transform(), 1.0f, kPopTime)->SetEase(engine::Ease::OutBack);
}

void GamblingCtrl::OnReturnMap(const std::any& value) {
    if (const int* n = std::any_cast<int>(&value); n && *n == kReturnMapValue) SetActive();
}
