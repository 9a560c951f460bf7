/*
 * Carries the steps a report needs around its own reward rules: merging reward rows, storing a
 * grant, filling slots, revealing the window and moving the experience bar. A report first calls
 * GrantWhole, which also settles the experience, and then RevealAfterOverlay. Revealing starts
 * ExpRoutine, which reads the level-up flag that the settling left in the match result. The bar
 * shows totalExp as the gain, so the report has to set it beforehand.
 */
#include "hud/report/ReportWindowBase.h"

#include <algorithm>

#include "core/framework/IOModule.h"
#include "data/UserDataMgr.h"
#include "data/config/GameConfigPath.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "hud/report/FrontReportWindow.h"
#include "map/model/GameDataModel.h"
#include "match/GameCtl.h"
#include "ui/AudioMgr.h"
#include "ui/ItemArt.h"
#include "ui/SpriteAtlas.h"

namespace {

constexpr int kTitleSize = 160;

// The experience the player's level needs ("exp" of its row of "Json/Map/PlayerInfo"), read anew.
int NeededExp(int level) {
    auto table = ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_PLAYERINFO, "root",
                                                                  "levels", "id");
    return table->GetValue<int>(std::to_string(level), "exp");
}

}  // namespace

// The first two arguments are ignored: a report appears by activation, which leads to its
// OnEnable, and its visibility is then handled by SetRevealed.
void ReportWindowBase::Show(bool, float, std::function<void()> call) {
    gameObject()->SetActive(true);
    if (call) call();
}

void ReportWindowBase::Hide(bool, float, std::function<void()> call) {
    gameObject()->SetActive(false);
    if (call) call();
}

void ReportWindowBase::AddGold(int value) {
    UserDataMgr::AddGold(value);
}

// Rows with the same key are added up and new keys go to the end: {A: 2} merged with {A: 1, B: 3}
// becomes {A: 3, B: 3}. Each item thus gets one slot.
void ReportWindowBase::Merge(Rows& list, const Rows& rows) {
    for (const WholeDefine::KeyValue& row : rows) {
        auto same = std::find_if(list.begin(), list.end(),
                                 [&](const WholeDefine::KeyValue& kept) { return kept.Key == row.Key; });
        if (same != list.end())
            same->Value += row.Value;
        else
            list.push_back(row);
    }
}

int ReportWindowBase::TakeExp(Rows& rows) {
    auto exp = std::find_if(rows.begin(), rows.end(),
                            [](const WholeDefine::KeyValue& row) { return row.Key == kExpItem; });
    if (exp == rows.end()) return 0;
    // Copied before the erase, which invalidates the iterator.
    const int amount = exp->Value;
    rows.erase(exp);
    return amount;
}

// Takes the rows by value, so the caller's list keeps its experience row.
ReportWindowBase::Rows ReportWindowBase::WithoutExp(Rows rows) {
    std::erase_if(rows, [](const WholeDefine::KeyValue& row) { return row.Key == kExpItem; });
    return rows;
}

// Returns null when the model slot, the parent or the slot component is missing, so callers have
// to check. Slots are remembered in itemSlotList for CloseSlots to destroy.
GameItemSlot* ReportWindowBase::AddSlot(engine::Transform* parent) {
    if (!itemSlotPrefab || !parent) return nullptr;
    engine::GameObject* go = engine::Instantiate(itemSlotPrefab.Get(), parent);
    go->SetActive(true);
    auto* slot = go->GetComponent<GameItemSlot>();
    if (slot) itemSlotList.emplace_back(slot);
    return slot;
}

void ReportWindowBase::CloseSlots() {
    for (const auto& slot : itemSlotList)
        if (slot) engine::Destroy(slot->gameObject());
    itemSlotList.clear();
}

// Hides through the canvas group instead of deactivating the object, because deactivation would
// run OnDisable and drop the rewards the report is about to show.
void ReportWindowBase::SetRevealed(bool revealed) {
    if (!cg) return;
    cg->SetAlpha(revealed ? 1.0f : 0.0f);
    cg->interactable = revealed;
    cg->blocksRaycasts = revealed;
}

void ReportWindowBase::Reveal() {
    SetRevealed(true);
    if (animator_show) animator_show->SetEnabled(true);
    StartCoroutine(ExpRoutine());
}

void ReportWindowBase::RevealAfterOverlay(bool allCombo) {
    if (!allCombo || !frontReportWindow) {
        Reveal();
        return;
    }
    SetRevealed(false);
    engine::Ref<ReportWindowBase> self = this;
    frontReportWindow->Show([self] {
        // By the time the overlay calls back, the report may have been destroyed or closed, and
        // then it must not be revealed.
        if (self && self->isActiveAndEnabled()) self->Reveal();
    });
}

engine::Routine ReportWindowBase::ExpRoutine() {
    co_await engine::WaitForSeconds(kExpDelay);
    // Read after the wait, not before it, so that a flag set by the settling in the meantime is
    // still seen. Without a result the bar moves as if no level was gained.
    std::shared_ptr<GameResult> result = MatchResult();
    RefreshPlayerBar(result && result->PlayerIsUpLv);
}

void ReportWindowBase::GrantWhole(const std::function<void()>& grant, int exp,
                                  const std::shared_ptr<GameResult>& result) {
    GameDataModel* model = GameDataModel::Instance();
    {
        // The batch covers the rewards and the note of owed experience, and its scope closes
        // before SettleOwed turns that debt into progress. Without a model the rewards still stand
        // and just the experience is dropped, with an error logged.
        engine::PlayerPrefs::Batch batch;
        grant();
        if (exp > 0 && model) model->OweExp(exp);
    }
    if (exp > 0 && !model) {
        engine::Log::Error("Report: no progression model; the experience is not added");
        return;
    }
    if (!model) return;
    // Also called when exp is 0, so a debt left from before can be settled. The callbacks hold the
    // result itself, not the window, and stay valid if the window goes away.
    model->SettleOwed(
        [result](bool isUpLv) {
            if (result) result->PlayerIsUpLv = isUpLv;
        },
        [result](bool isUpTitle) {
            if (result) result->TitleIsUpLv = isUpTitle;
        });
}

void ReportWindowBase::RefreshPlayerBar(bool isUpLv) {
    GameDataModel* model = GameDataModel::Instance();
    const int level = model ? model->GetLevel() : 0;
    const int64_t exp = model ? model->GetExp() : 0;
    const int needed = NeededExp(level);
    if (text_addExp) text_addExp->SetText(engine::text::Format("+{0}", totalExp));
    if (text_lv) text_lv->SetText(std::to_string(level));
    if (text_exp) text_exp->SetText(engine::text::Format("{0}/{1}", exp, needed));
    if (img_title && model) {
        const std::string title = model->GetTitle();
        auto sprite = LoadSpriteIfPresent(title);
        img_title->SetSprite(sprite ? sprite : engine::Sprite::Generated(title, kTitleSize, kTitleSize));
        // Has to follow SetSprite, since the native size is that of the sprite just set.
        img_title->SetNativeSize();
        ItemArt::ShowTitle(img_title.Get(), title);
    }
    if (!slider_exp) return;
    // 30 of 120 gives 0.25; a need of 0 gives an empty bar instead of a division by zero.
    const float ratio = needed > 0 ? static_cast<float>(exp) / static_cast<float>(needed) : 0.0f;
    if (!isUpLv) {
        engine::TweenValue(slider_exp.Get(), ratio, kBarTime);
        return;
    }
    // After a level-up the bar runs to full, drops to 0, triggers the flash and then fills to the
    // new level's ratio. It makes one such lap however many levels were gained. The references are
    // checked because the tween may finish after the parts are gone.
    engine::Ref<engine::ui::Slider> slider = slider_exp;
    engine::Ref<engine::Animator> upLv = animator_upLv;
    engine::TweenValue(slider_exp.Get(), 1.0f, kBarTime)->OnComplete([slider, upLv, ratio] {
        if (!slider) return;
        slider->SetValue(0);
        if (upLv) upLv->SetTrigger("levelUp");
        engine::TweenValue(slider.Get(), ratio, kBarTime);
    });
}

std::shared_ptr<GameResult> ReportWindowBase::MatchResult() {
    GameCtl* game = GameCtl::Instance();
    return game ? game->GameResult : nullptr;
}

bool ReportWindowBase::HasCup(int stageID) {
    const auto& player = UserDataMgr::PlayerData();
    // Without player data no cup counts as won.
    return player && std::find(player->CupSet.begin(), player->CupSet.end(), stageID) != player->CupSet.end();
}

void ReportWindowBase::ClickSound() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySE(SE::click_button);
}
