/*
 * Offers another paid try or the way out after a boss run without stars. Open takes the boss
 * configuration, then fills the rows from HeroModeFunction's current conditions and shows the
 * price. Both buttons close the window through OnClearStage before they call GameCtl, and the
 * ClearStage event ends in the same method, with the closing flag shared between these paths.
 */
#include "stages/hero/HeroModeFailWindow.h"

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "core/Tools.h"
#include "data/UserDataMgr.h"
#include "engine/core/Log.h"
#include "match/GameCtl.h"
#include "stages/hero/BossResult.h"
#include "stages/hero/HeroCondSlot.h"
#include "stages/hero/HeroModeFunction.h"
#include "ui/AudioMgr.h"
#include "ui/WindowMgr.h"

namespace {

// Must equal the limit in BossResult::Price, or the window would show another price than Charge
// takes.
constexpr int kMaxStars = 3;

void ClickSound() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySE(SE::click_button);
}

}  // namespace

void HeroModeFailWindow::Awake() {
    if (btnQuit) btnQuit->onClick.AddListener(this, &HeroModeFailWindow::OnBtn_Quit);
    if (btnAgain) btnAgain->onClick.AddListener(this, &HeroModeFailWindow::OnBtn_Again);
}

void HeroModeFailWindow::OnEnable() {
    EventMgr::Add(GameEvent::ClearStage, this, &HeroModeFailWindow::OnClearStage);
}

void HeroModeFailWindow::OnDestroy() {
    EventMgr::Remove(GameEvent::ClearStage, this, &HeroModeFailWindow::OnClearStage);
}

HeroModeFailWindow* HeroModeFailWindow::OpenNew(std::shared_ptr<BossConfig> config) {
    WindowMgr* windows = WindowMgr::Instance();
    auto* window = windows ? windows->CreateWindow<HeroModeFailWindow>() : nullptr;
    if (window) window->Open(std::move(config));
    return window;
}

void HeroModeFailWindow::Open(std::shared_ptr<BossConfig> config) {
    GameWindowBase::Open();
    bossConfig = std::move(config);
    // A missing configuration is logged but the window still opens: it shows a price of 0, and
    // trying again then charges and records nothing.
    if (!bossConfig) engine::Log::Error("HeroModeFailWindow: the stage came without its boss configuration");
    starNum = bossConfig ? UserDataMgr::GetBossStar(bossConfig->ID) : 0;
    const HeroModeFunction* hero = HeroModeFunction::Instance();
    // The rows show the conditions as the lost run left them, so the window has to open before a
    // restart resets them.
    rows.clear();
    if (hero)
        for (HeroCondSlot* row :
             HeroCondSlot::FillRows(rowTemplate.Get(), rowContainer.Get(), hero->NowCondList))
            rows.emplace_back(row);
    if (price_text)
        price_text->SetText(starNum >= kMaxStars
                                ? LocalText("free")
                                : Tools::Convert_Gold(bossConfig ? bossConfig->ChallengeNeedTicket : 0));
}

void HeroModeFailWindow::OnBtn_Quit() {
    ClickSound();
    // Called directly with an empty argument, which the handler ignores.
    OnClearStage({});
    if (GameCtl* game = GameCtl::Instance()) game->QuitGame();
}

void HeroModeFailWindow::OnBtn_Again() {
    ClickSound();
    if (bossConfig) {
        // When the gold falls short, Charge has shown its tip and the window stays open, so the
        // player can still quit or try again.
        if (!BossResult::Charge(*bossConfig, "Boss Not enough")) return;
        // The restart hands this run to no one: its stars are kept here (none, or the fail window
        // would not show, so this grants nothing).
        BossResult::Record(*bossConfig, 0);
    }
    // Closing comes before the restart, so a ClearStage event raised by it finds closing already
    // set.
    OnClearStage({});
    if (GameCtl* game = GameCtl::Instance()) game->ResetStage(false);
}

void HeroModeFailWindow::OnClearStage(const std::any&) {
    // A button and the event can both get here for one ending; the flag lets the first call close
    // the window and turns later ones into no-ops.
    if (closing) return;
    closing = true;
    Close();
}
