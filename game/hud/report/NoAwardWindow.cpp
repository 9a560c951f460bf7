/*
 * Fills the boss notice when it awakes and, on start, sends both buttons to the same close
 * handler; unset parts and unloaded player data are skipped.
 */
#include "hud/report/NoAwardWindow.h"

#include "core/LocalizationManager.h"
#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"

void NoAwardWindow::Awake() {
    if (msg_text) msg_text->SetText(LocalText("boss pass text"));
}

void NoAwardWindow::Start() {
    if (const auto& player = UserDataMgr::PlayerData()) player->FirstBossGetThreeStar = true;
    for (const auto& button : {BtnClose, BtnConfirm})
        if (button) button->onClick.AddListener(this, &NoAwardWindow::CloseSelf);
}

void NoAwardWindow::CloseSelf() {
    engine::Destroy(gameObject());
}
