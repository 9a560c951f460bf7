/*
 * Follows the buffs on target balls from shot to shot through game events. Stage loading
 * subscribes the turn handlers, and clearing the stage removes them together with the recorded
 * lists. During a shot the pocket handlers count pots and collect buffs; OnAllBallStop files the
 * collected ones as the shot's entry, and OnStart then ages, drops or hands out buffs by the pot
 * count and the cue ball flag. OnStart resets both, so AllBallStop has to arrive before Start.
 * OnRegretBallEnd drops the newest entries and rebuilds the balls' buffs from the entry before.
 */
#include "match/aids/BuffBallFunction.h"

#include <algorithm>

#include "core/DebugTools.h"
#include "core/EventMgr.h"
#include "core/Tools.h"
#include "core/WholeDefine.h"
#include "data/UserDataMgr.h"
#include "engine/res/Resources.h"
#include "match/GameCtl.h"
#include "table/BagCtl.h"
#include "table/TableLayers.h"
#include "table/balls/BuffBallCtl.h"

namespace {

// Gives null both for a null ball and for one without the component, so callers need a single
// test.
BuffBallCtl* BuffsOf(BallCtlBase* ball) {
    return ball ? ball->GetComponent<BuffBallCtl>() : nullptr;
}

// A layer belongs to one object and is not inherited. The marker's visible ring is a child, so
// changing the root alone would leave the ring on its old layer.
void SetLayerDeep(engine::Transform* t, int layer) {
    t->gameObject()->SetLayer(layer);
    for (engine::Transform* child : t->children())
        SetLayerDeep(child, layer);
}

}  // namespace

// These two stay subscribed for the component's whole life, as they decide when the turn events
// are wanted.
void BuffBallFunction::Awake() {
    EventMgr::Add(GameEvent::StageLoadComplete, this, &BuffBallFunction::OnStageLoadComplete);
    EventMgr::Add(GameEvent::ClearStage, this, &BuffBallFunction::OnClearStage);
}

void BuffBallFunction::OnDestroy() {
    EventMgr::Remove(GameEvent::StageLoadComplete, this, &BuffBallFunction::OnStageLoadComplete);
    EventMgr::Remove(GameEvent::ClearStage, this, &BuffBallFunction::OnClearStage);
    // Destruction can come in the middle of a stage, before OnClearStage has removed the turn
    // events.
    if (isRegister) RemoveEvent();
}

void BuffBallFunction::AddEvent() {
    // A second stage load without a clear in between would otherwise subscribe the handlers twice
    // and count each pot twice.
    if (isRegister) return;
    isRegister = true;
    EventMgr::Add(GameEvent::RegretBallEnd, this, &BuffBallFunction::OnRegretBallEnd);
    EventMgr::Add(GameEvent::MainBallIntoBag, this, &BuffBallFunction::OnMainBallIntoBag);
    EventMgr::Add(GameEvent::TargetBallIntoBag, this, &BuffBallFunction::OnTargetBallIntoBag);
    EventMgr::Add(GameEvent::Start, this, &BuffBallFunction::OnStart);
    EventMgr::Add(GameEvent::AllBallStop, this, &BuffBallFunction::OnAllBallStop);
}

void BuffBallFunction::RemoveEvent() {
    isRegister = false;
    EventMgr::Remove(GameEvent::RegretBallEnd, this, &BuffBallFunction::OnRegretBallEnd);
    EventMgr::Remove(GameEvent::MainBallIntoBag, this, &BuffBallFunction::OnMainBallIntoBag);
    EventMgr::Remove(GameEvent::TargetBallIntoBag, this, &BuffBallFunction::OnTargetBallIntoBag);
    EventMgr::Remove(GameEvent::Start, this, &BuffBallFunction::OnStart);
    EventMgr::Remove(GameEvent::AllBallStop, this, &BuffBallFunction::OnAllBallStop);
}

// Sums over the recorded shots each time, so an undo that drops a shot's entry lowers the reward
// by itself. Two gold buffs in different shots give 200.
int BuffBallFunction::GetRewardGold() const {
    int gold = 0;
    for (const auto& shot : intoBagBuffBallList)
        for (const BallBuff& buff : shot)
            if (buff.BuffType == BallBuffType::Gold) gold += kGoldPerBuff;
    return gold;
}

// An empty list gives []. The type is written as its enum number, and CanHitBallList is written as
// an empty array whatever the buff holds.
std::string BuffBallFunction::ToJson(const std::vector<BallBuff>& buffs) {
    std::string text = "[";
    for (size_t i = 0; i < buffs.size(); ++i) {
        if (i > 0) text += ",";
        text += "{\"BuffType\":" + std::to_string(static_cast<int>(buffs[i].BuffType)) +
                ",\"BallID\":" + std::to_string(buffs[i].BallID) +
                ",\"Surplus\":" + std::to_string(buffs[i].Surplus) + ",\"CanHitBallList\":[]}";
    }
    return text + "]";
}

void BuffBallFunction::OnStageLoadComplete(const std::any&) {
    GameCtl* game = GameCtl::Instance();
    if (game && game->Stage && game->Stage->Type == StageType::NormalThreeStar) AddEvent();
}

void BuffBallFunction::OnClearStage(const std::any&) {
    // The handlers that fill the lists run only while registered, so other stage types have
    // nothing to clear.
    if (!isRegister) return;
    RemoveEvent();
    allBuffList.clear();
    temp_IntoBagBuffBallList.clear();
    intoBagBuffBallList.clear();
    regretBallBuffList.clear();
    targetIntoBagCount = 0;
    mainBallIntoBag = false;
}

void BuffBallFunction::OnTargetBallIntoBag(const std::any& payload) {
    // The pointer form of any_cast yields null for a payload of another type, where the reference
    // form would throw.
    const auto* pot = std::any_cast<WholeDefine::BallIntoBagParameter>(&payload);
    if (!pot || !pot->ballCtl) return;
    // Counted before the buff test, because a pot of an unmarked ball also keeps the run alive in
    // OnStart.
    ++targetIntoBagCount;
    BuffBallCtl* buffs = BuffsOf(pot->ballCtl);
    if (!buffs) return;
    temp_IntoBagBuffBallList.insert(temp_IntoBagBuffBallList.end(), buffs->BuffList.begin(),
                                    buffs->BuffList.end());
    if (engine::GameObject* marker = buffs->Marker()) {
        SetLayerDeep(marker->transform(), TableLayers::IntoBag);
        const bool diamond = buffs->BuffAnimator->Type == BallBuffType::Diamonds;
        auto burst = engine::Resources::Load<engine::GameObject>(diamond ? BuffBallCtl::kDiamondsBurst
                                                                         : BuffBallCtl::kGoldBurst);
        if (burst && pot->bagCtl) {
            engine::GameObject* made = engine::Instantiate(burst.get());
            // A pocket without an intoPos shows the burst at its own position.
            engine::Transform* at =
                pot->bagCtl->intoPos ? pot->bagCtl->intoPos.Get() : pot->bagCtl->transform();
            made->transform()->SetPosition(at->position());
        }
    }
    // Comes last because the steps above still read the ball's buff list, marker and animator.
    buffs->RemoveAllBuff(1);
}

void BuffBallFunction::OnAllBallStop(const std::any&) {
    GameCtl* game = GameCtl::Instance();
    // A replayed shot must not add an entry, or the list would no longer hold one per shot for the
    // undo to drop.
    if (game && game->VideoPlaying) return;
    // Potting the cue ball forfeits the buffs collected in the same shot, but an empty entry is
    // still filed to keep the count of one per shot.
    if (mainBallIntoBag) {
        intoBagBuffBallList.emplace_back();
    } else {
        // Zeroing the potted ball's buff in the newest turn entry makes the next OnStart drop it:
        // its copy goes from 0 to -1 and is erased.
        for (BallBuff& dropped : temp_IntoBagBuffBallList) {
            dropped.Surplus = 0;
            if (!allBuffList.empty())
                for (BallBuff& alive : allBuffList.back())
                    if (alive.BallID == dropped.BallID) alive.Surplus = 0;
        }
        intoBagBuffBallList.push_back(temp_IntoBagBuffBallList);
    }
    temp_IntoBagBuffBallList.clear();
}

void BuffBallFunction::OnStart(const std::any&) {
    GameCtl* game = GameCtl::Instance();
    if (!game) return;
    const std::vector<BallCtlBase*> ballList = Tools::RandomList(game->GetTableAllTargetBall());
    std::vector<BallBuff> buffList = allBuffList.empty() ? std::vector<BallBuff>{} : allBuffList.back();
    // Reserves this turn's entry with a copy of the last one; the end of the method overwrites it
    // with the updated list.
    allBuffList.push_back(buffList);
    const bool potted = targetIntoBagCount > 0 && !mainBallIntoBag;
    // Without a clean pot all buffs end now: the list entries are zeroed so that the erase below
    // removes them, and ReduceBuff is called here and once more below, two calls against the two
    // turns of kTurns.
    if (!potted) {
        for (BallBuff& buff : buffList)
            buff.Surplus = 0;
        for (BallCtlBase* ball : ballList)
            if (BuffBallCtl* buffs = BuffsOf(ball)) buffs->ReduceBuff();
    }
    // Ageing comes before new buffs are added, so a new one keeps its full count. Given with 2, it
    // drops to 1 at the next turn start and stays, then reaches 0 at the one after and is erased.
    for (BallBuff& buff : buffList)
        --buff.Surplus;
    std::erase_if(buffList, [](const BallBuff& buff) { return buff.Surplus <= 0; });
    for (BallCtlBase* ball : ballList)
        if (BuffBallCtl* buffs = BuffsOf(ball)) buffs->ReduceBuff();

    if (potted && !ballList.empty()) {
        // The lowest-numbered ball is preferred. If it already has a buff, its neighbour in
        // ballList is taken: the next one, or the previous one at the end, so index 4 of 5 becomes
        // 3. The size test keeps a single ball from stepping to index -1.
        size_t candidate = 0;
        for (size_t i = 1; i < ballList.size(); ++i)
            if (ballList[i]->Ball()->Number < ballList[candidate]->Ball()->Number) candidate = i;
        const int id = ballList[candidate]->Ball()->ID;
        if (std::any_of(buffList.begin(), buffList.end(),
                        [id](const BallBuff& b) { return b.BallID == id; }) &&
            ballList.size() > 1)
            candidate = candidate + 1 < ballList.size() ? candidate + 1 : candidate - 1;
        const auto bout = game->GetBout();
        const int combo = bout ? bout->Combo : 0;
        const auto& player = UserDataMgr::PlayerData();
        const int stageID = game->Stage ? game->Stage->StageID : 0;
        const bool cupWon = player && std::find(player->CupSet.begin(), player->CupSet.end(), stageID) !=
                                          player->CupSet.end();
        const int allBalls = static_cast<int>(game->AllBallCtlList.size());
        // The 2 covers the cue ball and the one target left: with a cue ball and five targets,
        // allBalls is 6 and a combo of 4 is enough. If the cup is already won, the same ball can
        // still get gold.
        if (ballList.size() == 1 && combo >= allBalls - 2 && !cupWon) {
            AddBuff(BallBuffType::Diamonds, *ballList[candidate], buffList);
        } else if (combo >= 2) {
            AddBuff(BallBuffType::Gold, *ballList[candidate], buffList);
        }
    }
    // The entry of this turn holds the buffs alive in it, as the undo gives them back.
    allBuffList.back() = buffList;
    // A separate copy, because OnAllBallStop zeroes entries in allBuffList, while the undo needs
    // the counts as they stood at the turn's start.
    regretBallBuffList.push_back(buffList);
    targetIntoBagCount = 0;
    mainBallIntoBag = false;
}

// Puts the buff in two places that have to agree: the caller's working list, which OnStart stores
// as history, and the ball's own component. The guide step is added only if the player does not
// have it yet.
void BuffBallFunction::AddBuff(BallBuffType type, BallCtlBase& ball, std::vector<BallBuff>& buffList) {
    const GuideStep step = type == BallBuffType::Gold ? GuideStep::GoldBallTips : GuideStep::DiamondsBallTips;
    const auto& player = UserDataMgr::PlayerData();
    if (player && std::find(player->GuideStepSet.begin(), player->GuideStepSet.end(), step) ==
                      player->GuideStepSet.end())
        UserDataMgr::AddGuideStep(step);
    const BallBuff buff(type, ball.Ball()->ID, kTurns);
    buffList.push_back(buff);
    if (BuffBallCtl* buffs = BuffsOf(&ball)) buffs->AddBuff(buff);
}

void BuffBallFunction::OnRegretBallEnd(const std::any&) {
    // Cleared even when there is no history, so that pots of the undone shot do not count in the
    // next OnStart.
    targetIntoBagCount = 0;
    mainBallIntoBag = false;
    if (allBuffList.empty()) return;
    // OnStart pushes to both lists together, so the one emptiness test above covers both pops.
    regretBallBuffList.pop_back();
    allBuffList.pop_back();
    GameCtl* game = GameCtl::Instance();
    if (!game) return;
    // The balls are stripped first, as adding the restored buffs on top of the current ones would
    // double those that survived.
    for (BallCtlBase* ball : game->GetTableAllTargetBall())
        if (BuffBallCtl* buffs = BuffsOf(ball)) buffs->RemoveAllBuff(0);
    if (!regretBallBuffList.empty()) {
        const std::vector<BallBuff>& back = regretBallBuffList.back();
        DebugTools::Log(DebugLogType::GameCtl, "回到=" + ToJson(back));
        // Buffs are matched to balls by ID; one whose ball is not on the table is passed over.
        for (const BallBuff& buff : back) {
            for (BallCtlBase* ball : game->GetTableAllTargetBall()) {
                if (ball->Ball()->ID != buff.BallID) continue;
                if (BuffBallCtl* buffs = BuffsOf(ball)) buffs->AddBuff(buff);
            }
        }
    }
    // Takes the undone shot's buffs out of the reward again.
    if (!intoBagBuffBallList.empty()) intoBagBuffBallList.pop_back();
}
