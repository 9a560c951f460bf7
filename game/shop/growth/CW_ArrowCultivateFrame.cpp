/*
 * Runs the growth frame that regret balls and free balls share: the base class draws and upgrades,
 * and the two small subclasses supply level, price, limit, level event and the call that raises
 * the level. While enabled, the frame redraws on its own level event and on PO_AddGold. A click
 * goes from the button to the subclass's OnUpgradeClicked and on into Upgrade, which does not
 * redraw by itself but leaves that to the events.
 */
#include "shop/growth/CW_ArrowCultivateFrame.h"

#include "core/EventMgr.h"
#include "core/Tools.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_User.h"
#include "engine/core/math/ColorUtility.h"
#include "engine/text/Format.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "services/windows/AdsWindowTools.h"
#include "shop/ShopTips.h"
#include "shop/growth/GrowthTools.h"

namespace {

const engine::TweenId kArrow("arrow");
const engine::Color kGainAccent{0x0B / 255.0f, 0xFF / 255.0f, 0x00 / 255.0f, 1.0f};

}  // namespace

void CW_ArrowCultivateFrame::Awake() {
    if (btnLvUp)
        btnLvUp->onClick.AddListener(engine::HandlerKey{this, "upgrade"}, [this] { OnUpgradeClicked(); });
}

void CW_ArrowCultivateFrame::OnEnable() {
    EventMgr::Add(LevelEvent(), this, &CW_ArrowCultivateFrame::OnChanged);
    EventMgr::Add(GameEvent::PO_AddGold, this, &CW_ArrowCultivateFrame::OnChanged);
    if (go_img) {
        engine::Transform* img = go_img->transform();
        // The resting place is read before the tween moves the image. OnDisable puts it back, or
        // the next OnEnable would take a point in mid-bob as the start and the image would drift.
        orignPos = img->position();
        engine::TweenMoveY(img, orignPos.y + kArrowLift, 1.0f)
            ->SetLoops(-1, engine::LoopType::Yoyo)
            ->SetId(kArrow);
    }
    Refresh();
}

void CW_ArrowCultivateFrame::OnDisable() {
    EventMgr::Remove(LevelEvent(), this, &CW_ArrowCultivateFrame::OnChanged);
    EventMgr::Remove(GameEvent::PO_AddGold, this, &CW_ArrowCultivateFrame::OnChanged);
    engine::Tweens::Kill(kArrow);
    if (go_img) go_img->transform()->SetPosition(orignPos);
}

void CW_ArrowCultivateFrame::Refresh() {
    const int level = Level();
    const int price = Price();
    if (text_gold) text_gold->SetText(Tools::Convert_Gold(price));
    engine::Color accent = kGainAccent;
    // Level 8 can still be upgraded; level 9 is the first that counts as the top.
    if (level > kTopLevelTest) {
        if (text_gold) {
            text_gold->SetText("");
            if (auto* parent = text_gold->transform()->parent()) parent->gameObject()->SetActive(false);
        }
        if (btnLvUp) btnLvUp->gameObject()->SetActive(false);
        if (text_lv) text_lv->SetText("Lv.Max");
        if (go_arrow) go_arrow->SetActive(false);
        if (go_img) go_img->SetActive(false);
        if (text_next) text_next->gameObject()->SetActive(false);
        accent = engine::Color::white;
    } else {
        if (text_lv) text_lv->SetText(engine::text::Format("Lv.{0}", level));
        if (go_arrow) go_arrow->SetActive(true);
        if (go_img && ShowsImageBelowTop()) go_img->SetActive(true);
        if (text_next) text_next->gameObject()->SetActive(true);
    }
    // Exactly enough is enough: 500 gold enables the button at a price of 500.
    if (btnLvUp) btnLvUp->SetInteractable(GrowthTools::Gold() >= price);
    const int limit = Limit();
    if (text_now) text_now->SetText(engine::text::Format("{0}/{1}", limit, limit));
    if (text_next) {
        // With a limit of 3 this reads 3/4, the 4 enlarged and in the accent colour, while
        // text_now reads 3/3.
        text_next->SetText(engine::text::Format(
            "{0}/<color=#" + engine::ColorUtility::ToHtmlStringRGBA(accent) + "><size=57>{1}</size></color>",
            limit, limit + 1));
    }
}

void CW_ArrowCultivateFrame::Upgrade(bool isFree) {
    AdsWindowTools::ClickSound();
    // The level is tested before Pay, so no gold is taken at the top level.
    if (Level() > kTopLevelTest) {
        ShopTips::Show(GrowthTools::kMaxLevelTip);
        return;
    }
    // A free upgrade never reaches Pay, so gold is neither checked nor spent.
    if (!isFree && !GrowthTools::Pay(Price())) return;
    LevelUp();
    GrowthTools::PlayLevelUp(animator, levelUpEffect);
}

// Without player data Current gives zeros, so the level reads 0.
int CW_RegretBallCultivateFrame::Level() const {
    return GrowthTools::Current().regretBall;
}
int CW_RegretBallCultivateFrame::Price() const {
    return LocalData_User::GetRegretBallUpLvNeedGold(Level());
}
int CW_RegretBallCultivateFrame::Limit() const {
    return LocalData_User::Limit_RegretBall();
}
void CW_RegretBallCultivateFrame::LevelUp() const {
    UserDataMgr::UpLv_RegretBall();
}

int CW_FreeBallCultivateFrame::Level() const {
    return GrowthTools::Current().freeBall;
}
int CW_FreeBallCultivateFrame::Price() const {
    return LocalData_User::GetFreeBallUpLvNeedGold(Level());
}
int CW_FreeBallCultivateFrame::Limit() const {
    return LocalData_User::Limit_FreeBall();
}
void CW_FreeBallCultivateFrame::LevelUp() const {
    UserDataMgr::UpLv_FreeBall();
}
