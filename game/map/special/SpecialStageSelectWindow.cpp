/*
 * Lists the configured special stages as rows cloned from a prefab and starts the one that is
 * tapped. Rows are built in OnEnable and destroyed in OnDisable, so the list is read afresh at
 * each showing. A tap travels from the row's button through its stored callback to the window,
 * which asks GameCtl for the match.
 */
#include "map/special/SpecialStageSelectWindow.h"

#include "core/LocalizationManager.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "map/MapTools.h"
#include "map/special/SpecialWindowTools.h"
#include "match/GameCtl.h"
#include "stages/config/LocalData_Stage.h"
#include "ui/WindowMgr.h"

void SpecialStageSlot::Awake() {
    if (btn_play) btn_play->onClick.AddListener(this, &SpecialStageSlot::OnBtn_Play);
}

void SpecialStageSlot::Init(int id, std::function<void(int)> callback) {
    specialStageID = id;
    onBtnEvent = std::move(callback);
    if (text_stageID) text_stageID->SetText(engine::text::Format(LocalText("Special pass"), id));
}

void SpecialStageSlot::OnBtn_Play() {
    MapTools::ClickSound();
    // A row that has not been through Init has no callback, so its tap just makes the click sound.
    if (onBtnEvent) onBtnEvent(specialStageID);
}

SpecialStageSelectWindow* SpecialStageSelectWindow::OpenNew() {
    SpecialStageSelectWindow* window = SpecialWindowTools::Make<SpecialStageSelectWindow>();
    if (window) window->Open();
    return window;
}

void SpecialStageSelectWindow::Awake() {
    if (btn_close) btn_close->onClick.AddListener(this, &SpecialStageSelectWindow::OnBtn_Close);
}

void SpecialStageSelectWindow::OnEnable() {
    if (!slotPrefab || !container) return;
    engine::Ref<SpecialStageSelectWindow> self(this);
    for (const auto& [id, row] : LocalData_Stage::Instance().GetSpecialStageConfig()) {
        engine::GameObject* made = engine::Instantiate(slotPrefab.Get(), container.Get());
        made->SetActive(true);
        auto* slot = made->GetComponent<SpecialStageSlot>();
        if (!slot) continue;
        // The row keeps this callback in its own field, so it tests the window before calling into
        // it.
        slot->Init(id, [self](int stageID) {
            if (self) self->OnBtnEvent(stageID);
        });
        slotList.emplace_back(slot);
    }
    // The height follows the rows in slotList: 4 rows give 840. The width delta stays 0.
    container->SetSizeDelta({0, kRowHeight * static_cast<float>(slotList.size())});
}

void SpecialStageSelectWindow::OnDisable() {
    for (const auto& slot : slotList)
        if (slot) engine::Destroy(slot->gameObject());
    // Without this, the next OnEnable would add its rows to the dead entries and make the
    // container too tall.
    slotList.clear();
}

void SpecialStageSelectWindow::OnBtnEvent(int specialStageID) {
    GameCtl* game = GameCtl::Instance();
    if (!game) return;
    engine::Ref<SpecialStageSelectWindow> self(this);
    // The window closes from the callback handed to StartGame, not right after the call, so it
    // stays until GameCtl runs that callback.
    game->StartGame(
        StageType::Special, specialStageID,
        [self] {
            if (self) self->Close();
        },
        nullptr, {}, 0, "");
}

void SpecialStageSelectWindow::OnBtn_Close() {
    MapTools::ClickSound();
    Close();
}
