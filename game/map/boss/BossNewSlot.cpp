/*
 * Fills one row of the boss column from its config and turns a tap on it into an event. Init
 * copies the ID, stars and look once, while OnClick reads the unlocked ID afresh, so a tap follows
 * the player record as it stands now. The row leaves the switch of boss to whoever handles
 * ClickHeroStage.
 */
#include "map/boss/BossNewSlot.h"

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "engine/ui/controls/Button.h"
#include "map/MapTools.h"

namespace {

int UnlockedBoss() {
    const auto& player = UserDataMgr::PlayerData();
    return player ? player->UnlockBossStageID : 0;
}

}  // namespace

void BossNewSlot::Awake() {
    if (auto* button = GetComponent<engine::ui::Button>())
        button->onClick.AddListener(this, &BossNewSlot::OnClick);
}

void BossNewSlot::Init(std::shared_ptr<BossConfig> boss) {
    config = std::move(boss);
    if (!config) return;
    bossStageID = config->ID;
    star = UserDataMgr::GetBossStar(config->ID);
    if (name_text) name_text->SetText(config->StageShow);
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetColor(static_cast<int>(i) < star ? starLit : starUnlit);
    const int unlocked = UnlockedBoss();
    // Index into backgrounds: with 10005 unlocked, 10004 gives 0, 10005 gives 1 and 10006 gives 2.
    const size_t look = config->ID < unlocked ? 0 : config->ID == unlocked ? 1 : 2;
    for (size_t i = 0; i < backgrounds.size(); ++i)
        if (backgrounds[i]) backgrounds[i]->SetActive(i == look);
}

void BossNewSlot::OnClick() {
    MapTools::ClickSound();
    if (!config) return;
    if (config->ID > UnlockedBoss()) {
        MapTools::Tip("unlockedBossStage");
        return;
    }
    EventMgr::Tigger(GameEvent::ClickHeroStage, LocalData_Boss::Instance().GetBossConfig(bossStageID));
}
