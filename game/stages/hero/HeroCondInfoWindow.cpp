/*
 * Fills a window with rows of either hero conditions or three-star tasks. OpenNew creates the
 * window and hands both arguments to Open, where the task string decides: empty means the
 * condition list, otherwise it is the number of a NormalStar entry. The rows themselves are made
 * and drawn by HeroCondSlot, and this window keeps references to them.
 */
#include "stages/hero/HeroCondInfoWindow.h"

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "core/TextParse.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "stages/config/LocalData_NormalStar.h"
#include "stages/hero/HeroCondSlot.h"
#include "ui/AudioMgr.h"
#include "ui/WindowMgr.h"

void HeroCondInfoWindow::Awake() {
    if (btnClose) {
        // Both handlers hang on the same button, so one click closes the window with a sound and
        // also raises HeroCloseDesc.
        btnClose->onClick.AddListener(this, &HeroCondInfoWindow::OnBtn_Close);
        btnClose->onClick.AddListener(this, &HeroCondInfoWindow::OnBtn_close);
    }
}

HeroCondInfoWindow* HeroCondInfoWindow::OpenNew(const std::vector<HeroStageSingleCond>& list,
                                                const std::string& task) {
    WindowMgr* windows = WindowMgr::Instance();
    auto* window = windows ? windows->CreateWindow<HeroCondInfoWindow>() : nullptr;
    if (window) window->Open(list, task);
    return window;
}

void HeroCondInfoWindow::Open(const std::vector<HeroStageSingleCond>& list, const std::string& task) {
    GameWindowBase::Open();
    if (title_text) title_text->SetText(LocalText("pass condition"));
    if (close_text) close_text->SetText(LocalText("Click to close"));
    rows.clear();
    if (task.empty()) {
        for (HeroCondSlot* row :
             HeroCondSlot::FillRows(rowTemplate.Get(), rowContainer.Get(), list, kRowScale))
            rows.emplace_back(row);
        return;
    }
    const auto position = ParseInt32(task);
    // A task that is no number, or a number without an entry, leaves the window open with its
    // titles but no rows.
    const auto config =
        position ? LocalData_NormalStar::Instance().GetNormalStarListConfig(*position) : nullptr;
    if (!config) return;
    for (const std::string* taskText : {&config->task1, &config->task2, &config->task3}) {
        if (HeroCondSlot* row = HeroCondSlot::MakeRow(rowTemplate.Get(), rowContainer.Get(), kRowScale)) {
            // The condition is passed empty because Init reads just the text for this stage type.
            row->Init(StageType::NormalThreeStar, {}, *taskText);
            rows.emplace_back(row);
        }
    }
    // FillRows rebuilds the container's layout itself; rows made one by one with MakeRow need it
    // done here.
    if (auto* rect = rowContainer ? rowContainer->GetComponent<engine::ui::RectTransform>() : nullptr)
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void HeroCondInfoWindow::OnBtn_Close() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySE(SE::click_button);
    Close();
}

void HeroCondInfoWindow::OnBtn_close() {
    EventMgr::Tigger(GameEvent::HeroCloseDesc);
}
