/*
 * Shows one boss row and hands its config to the callback from Init when the play button is
 * tapped. Init stores the boss first, because SetActive paints from it, and ends up with the row
 * in its active look. A caller that wants a greyed row therefore calls SetActive(false) after
 * Init. Unlock deals with the lock animation separately.
 */
#include "map/boss/BossSlot.h"

#include <algorithm>

#include "core/LocalizationManager.h"
#include "core/Tools.h"
#include "data/UserDataMgr.h"
#include "engine/res/Sprite.h"
#include "engine/ui/graphics/Shadow.h"
#include "map/MapTools.h"
#include "ui/ResMgr.h"
#include "ui/UITheme.h"

namespace {

// Other modes give null, and Init then leaves mode_text as it was.
const char* ModeKey(StageType type) {
    switch (type) {
        case StageType::Normal:
            return "ordinary";
        case StageType::Special:
            return "special";
        case StageType::Hero:
            return "Puzzle";
        case StageType::Ring:
            return "Move";
        default:
            return nullptr;
    }
}

}  // namespace

void BossSlot::Awake() {
    if (btnPlay) btnPlay->onClick.AddListener(this, &BossSlot::OnBtn_Challenge);
}

void BossSlot::Init(std::shared_ptr<BossConfig> boss, int star, bool isUnlock, ChallengeEvent callback) {
    startNum = star;
    config = std::move(boss);
    onChallengeEvent = std::move(callback);
    // A locked row cannot be tapped; its button text asks the player to pass the previous level
    // instead.
    if (btnPlay) btnPlay->SetInteractable(isUnlock);
    if (need_text) need_text->SetText(LocalText("need"));
    if (play_text) {
        play_text->SetColor(isUnlock ? unlockedColor : lockedColor);
        if (auto* shadow = play_text->GetComponent<engine::ui::Shadow>()) shadow->SetEnabled(isUnlock);
        play_text->SetText(LocalText(isUnlock ? "Play" : "Pass the previous level"));
    }
    if (!config) return;
    if (stage_text) stage_text->SetText(config->StageShow);
    for (size_t i = 0; i < stars.size(); ++i) {
        if (starBackgrounds[i]) starBackgrounds[i]->SetActive(true);
        if (stars[i]) stars[i]->SetActive(static_cast<int>(i) < star);
    }
    SetActive(true);
    if (mode_text)
        if (const char* key = ModeKey(config->StageType)) mode_text->SetText(LocalText(key));
    // A boss with all 3 stars is shown as free; with 2 or fewer the ticket price appears.
    if (price_text)
        price_text->SetText(startNum == 3 ? LocalText("free")
                                          : Tools::Convert_Gold(config->ChallengeNeedTicket));
}

void BossSlot::OnBtn_Challenge() {
    MapTools::ClickSound();
    if (onChallengeEvent) onChallengeEvent(config);
}

void BossSlot::SetActive(bool active) {
    ResMgr* res = ResMgr::Instance();
    if (res && config) {
        // Without the art, a plain panel in a colour of the boss (grey for a greyed row).
        auto paint = [active](engine::ui::Image* image, std::shared_ptr<engine::Sprite> sprite, int key) {
            if (!image) return;
            // The colour is chosen before the sprite is moved away on the next line, since the
            // test needs the pointer intact.
            image->SetColor(sprite ? engine::Color::white : active ? UITheme::PaletteOf(key) : UITheme::Grey);
            image->SetSprite(std::move(sprite));
        };
        // An inactive row asks for icon -1 and frame 0 rather than the boss's own art.
        paint(head.Get(), res->LoadBossHeadIcon(active ? config->Icon : -1), config->Icon);
        paint(colorFrame.Get(), res->LoadBossColorFrame(std::to_string(active ? config->Color : 0)),
              config->Color + 7);
    }
    if (activeExtra) activeExtra->SetActive(active);
}

// Plays the unlock animation once per boss. An ID already in the prompt list just has its lock
// hidden; otherwise the ID is recorded and the animation triggered.
void BossSlot::Unlock() {
    const auto& player = UserDataMgr::PlayerData();
    if (!player || !config) return;
    const auto& shown = player->UnlockBossPromptList;
    if (std::find(shown.begin(), shown.end(), config->ID) != shown.end()) {
        if (lockAnimator) lockAnimator->gameObject()->SetActive(false);
        return;
    }
    UserDataMgr::AddBossUnlockPrompt(config->ID);
    if (lockAnimator) lockAnimator->SetTrigger("unlock");
}
