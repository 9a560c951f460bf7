/*
 * Shows and opens one boss star chest at a time. Which chest that is gets worked out anew from the
 * last received id in the user data on every refresh and click, so the component caches no chest.
 * A click either previews the reward or grants it, depending on the star total, and a grant ends
 * in a refresh that moves on to the following chest.
 */
#include "map/boss/BossChest.h"

#include <string>

#include "core/TextParse.h"
#include "core/WholeDefine.h"
#include "data/UserDataMgr.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/text/Format.h"
#include "engine/ui/controls/Button.h"
#include "map/MapTools.h"
#include "map/popups/BoxItemBonus.h"
#include "map/popups/MapUIMgr.h"
#include "map/templates/MapTemplatePaths.h"
#include "script/Knapsack.h"
#include "stages/config/LocalData_Boss.h"

namespace {

std::shared_ptr<BossChestConfig> NextChest() {
    return LocalData_Boss::Instance().GetNextBossChestConfig(UserDataMgr::GetLastReceiveBossChestID());
}

}  // namespace

void BossChest::Awake() {
    if (auto* button = chest ? chest->GetComponent<engine::ui::Button>() : nullptr)
        button->onClick.AddListener(this, &BossChest::OnBtn_ReceiveBossChest);
}

void BossChest::Refresh() {
    const auto next = NextChest();
    if (!next) {
        if (chest) chest->SetActive(false);
        if (light) light->SetActive(false);
        return;
    }
    const int total = UserDataMgr::GetBossTotalStar();
    if (chest) chest->SetActive(true);
    if (progress_text) progress_text->SetText(engine::text::Format("{0}/{1}", total, next->NeedStar));
    // The light uses the same limit as the click: with 30 stars needed, a total of 29 shows
    // "29/30" unlit, and 30 lights it and lets the chest open.
    if (light) light->SetActive(total >= next->NeedStar);
}

void BossChest::OnBtn_ReceiveBossChest() {
    MapTools::ClickSound();
    const auto next = NextChest();
    if (!next) return;
    std::vector<WholeDefine::KeyValue> reward;
    try {
        // The reward is parsed before the stars are compared, so a malformed entry is logged and
        // stops the preview as well as the grant, and the chest isn't marked as received.
        reward = WholeDefine::KeyValue::ToList(next->RewardItemArr);
    } catch (const std::invalid_argument& e) {
        engine::Log::Errorf("Boss chest {}: {}", next->ID, e.what());
        return;
    }
    if (UserDataMgr::GetBossTotalStar() < next->NeedStar) {
        if (animator) animator->SetTrigger("click");
        // The preview reads only the first entry, so an empty reward has to stop here, after the
        // click animation.
        if (reward.empty()) return;
        if (preview_icon) {
            preview_icon->gameObject()->SetActive(true);
            preview_icon->SetSprite(
                engine::Resources::Load<engine::Sprite>("GameItem/" + std::to_string(reward[0].Key)));
            if (previewNativeSize) preview_icon->SetNativeSize();
        }
        if (preview_count) preview_count->SetText(std::to_string(reward[0].Value));
        return;
    }
    // Every parsed entry goes into the bag, whether or not a popup can open; the popup lists just
    // the first one.
    Knapsack::Instance().AddPropsToBag(reward);
    if (MapUIMgr* popups = MapUIMgr::Instance(); popups && !reward.empty()) {
        // Holder shared with the close callback, which is created before the popup it closes.
        auto popup = std::make_shared<engine::Ref<PopupWindow>>();
        *popup = popups->PopupWindowGlobal2(MapTemplatePaths::RewardsWindow,
                                            BoxItemBonusList{{reward[0].Key, reward[0].Value}}, {[popup] {
                                                if (*popup) (*popup)->CloseWindow();
                                            }});
    }
    // The id is recorded before Refresh, because Refresh looks for the next chest from the last
    // received id.
    UserDataMgr::AddReceiveBossChest(next->ID);
    Refresh();
}
