/*
 * Runs one round of the item gamble, from opening the window to the result dialog. OpenNew stores
 * the caller's callback, OnEnable loads the dice and the record rows, and Start keeps the window
 * invisible for a moment. The start button takes the stake out of the bag and starts the Handler
 * coroutine, which throws, waits, compares the result with the bet and shows the dialog. The
 * callback receives isWin at most once per window: on closing, or not at all when Again passes it
 * on to a new window.
 */
#include "rewards/dice/ItemDiceWindow.h"

#include <limits>

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "core/Tools.h"
#include "core/TransFormExtension.h"
#include "data/UserDataMgr.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "map/MapTools.h"
#include "script/Knapsack.h"
#include "services/AnalyticsSDK.h"
#include "services/AnalyticsTools.h"
#include "services/AttributionMgr.h"
#include "ui/AudioMgr.h"
#include "ui/WindowMgr.h"

namespace {

void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

// Returns null if there is no window manager or it makes no window; the callback is then dropped
// without being called.
ItemDiceWindow* ItemDiceWindow::OpenNew(std::function<void(bool)> onCloseEvent) {
    WindowMgr* windows = WindowMgr::Instance();
    ItemDiceWindow* window = windows ? windows->CreateWindow<ItemDiceWindow>() : nullptr;
    if (window) window->Open(std::move(onCloseEvent));
    return window;
}

void ItemDiceWindow::Awake() {
    if (btn_start) btn_start->onClick.AddListener(this, &ItemDiceWindow::OnBtn_Start);
    if (btn_close) btn_close->onClick.AddListener(this, &ItemDiceWindow::OnBtn_Close);
}

void ItemDiceWindow::Open(std::function<void(bool)> callback) {
    // Stored before the base class opens the window, so anything that triggers already finds it in
    // place.
    onCloseEvent = std::move(callback);
    GameWindowBase::Open();
}

void ItemDiceWindow::OnEnable() {
    if (auto& player = UserDataMgr::PlayerData()) player->IsOpenGambling = true;
    // Loaded on every enable and destroyed on every disable, so the window holds one set of dice
    // at most.
    if (auto found = engine::Resources::Load<engine::GameObject>(DiceAnimatorCtl::kTemplate)) {
        engine::GameObject* dice =
            engine::Instantiate(found.get(), gameTransform ? gameTransform.Get() : transform());
        diceAnimatorCtl = dice->GetComponent<DiceAnimatorCtl>();
    }
    EventMgr::Add(GameEvent::GuideGetGamblingNum, this, &ItemDiceWindow::OnGuideGetGamblingNum);
    UpdateRecord();
}

void ItemDiceWindow::Start() {
    // Start drives the alpha itself, so a running opening tween is stopped before it can overwrite
    // the zero.
    if (openTw) openTw->Kill();
    openTw.reset();
    if (cg) {
        cg->SetAlpha(0);
        cg->interactable = false;
    }
    const auto& player = UserDataMgr::PlayerData();
    // After a reset the window appears at once; otherwise it stays transparent and untouchable for
    // kShowDelay, 2 seconds.
    if (player && player->ResetGame) {
        ShowWindow();
    } else {
        Invoke(
            "ItemDiceWindow.ShowWindow", [this] { ShowWindow(); }, kShowDelay);
    }
}

void ItemDiceWindow::ShowWindow() {
    if (cg) {
        cg->SetAlpha(1);
        cg->interactable = true;
    }
    // The delay counts from the moment of showing, so in the normal case this runs about 4 seconds
    // after Start, and after a reset about 2.
    Invoke(
        "ItemDiceWindow.ClearReset", [] { UserDataMgr::ResertGameSetCameraTrue(); }, kShowDelay);
}

void ItemDiceWindow::OnDisable() {
    if (auto& player = UserDataMgr::PlayerData()) player->IsOpenGambling = false;
    EventMgr::Remove(GameEvent::GuideGetGamblingNum, this, &ItemDiceWindow::OnGuideGetGamblingNum);
    if (diceAnimatorCtl) engine::Destroy(diceAnimatorCtl->gameObject());
    // Cleared so that the checks in Handler skip dice that are gone.
    diceAnimatorCtl = nullptr;
}

void ItemDiceWindow::UpdateRecord() {
    if (small_text) small_text->SetText("×2");
    if (anyTriple_text) anyTriple_text->SetText("×20");
    if (big_text) big_text->SetText("×2");
    if (title_text) title_text->SetText(LocalText("Record"));
    if (start_text) start_text->SetText(LocalText("click throw"));
    // The rows are rebuilt from nothing on each call, so repeated calls do not add duplicates.
    // Numbering starts at 1: the entry at index 0 becomes row 1.
    TransFormExtension::DestroyChildren(recordSlotContainer.Get());
    recordSlotList.clear();
    const auto& player = UserDataMgr::PlayerData();
    if (!player || !recordSlotPrefab || !recordSlotContainer) return;
    for (size_t i = 0; i < player->DiceRecordList.size(); ++i) {
        engine::GameObject* go = engine::Instantiate(recordSlotPrefab.Get(), recordSlotContainer.Get());
        go->SetActive(true);
        auto* slot = go->GetComponent<DiceRecordSlot>();
        if (slot) slot->Init(static_cast<int>(i) + 1, player->DiceRecordList[i]);
        recordSlotList.emplace_back(slot);
    }
}

void ItemDiceWindow::OnBtn_Start() {
    MapTools::ClickSound();
    StakeItemSlot* stake = operateFrame ? operateFrame->StakeItemSlot.Get() : nullptr;
    // Without a stake, or with a count of zero or less, the click only makes its sound. Past this
    // line operateFrame cannot be null, since the stake was found through it.
    if (!stake || stake->Count <= 0) return;
    if (operateFrame) operateFrame->Hide(true, WindowBase::kFadeTime);
    SetShown(recordFrame.Get(), false);
    // Both buttons go away for the length of the throw, so the player can neither start twice nor
    // leave midway.
    if (btn_start) SetShown(btn_start->gameObject(), false);
    if (btn_close) SetShown(btn_close->gameObject(), false);

    StakeItemSlot* marked = selectItemFrame ? selectItemFrame->SelectSlot.Get() : stake;
    const std::string bet = DiceRules::Name(operateFrame->StakeType);
    const std::string id = std::to_string(marked ? marked->ItemID : stake->ItemID);
    const std::string count = std::to_string(marked ? marked->Count : stake->Count);
    if (AttributionMgr* attribution = AttributionMgr::Instance())
        attribution->AddEvent(
            AttributionEvent::Gambling,
            {{AttributionKey::StakeType, bet}, {AttributionKey::ItemID, id}, {AttributionKey::Count, count}});
    if (AnalyticsSDK* analytics = MapTools::Analytics())
        analytics->OnEvent("Gambling", engine::OrderedMap<std::string, std::string>{
                                           {"StakeType", bet}, {"ItemID", id}, {"Count", count}});

    // The slider never goes past what a 32-bit count holds.
    const int staked = static_cast<int>(std::min<int64_t>(stake->Count, std::numeric_limits<int32_t>::max()));
    // The stake is paid before the dice are thrown, so a loss needs no further step. A count of
    // 3,000,000,000 would be charged as 2,147,483,647. The refresh event follows the removal so
    // that listeners read the reduced amounts.
    Knapsack::Instance().RemovePropsInBag(stake->ItemID, staked);
    EventMgr::Tigger(GameEvent::ReflashGoldAndDiamond);
    StartCoroutine(Handler(DiceRules::RandomTotal()));
    AnalyticsTools::Instance().OnEventGamble();
}

engine::Routine ItemDiceWindow::Handler(int total) {
    // The scripted throw replaces the random total with 7 and uses up the flag, so the throw after
    // it is random again.
    if (flag) {
        total = kTutorialTotal;
        flag = false;
    }
    // The faces are settled before the animation starts; the throw merely reveals them.
    const std::vector<int> faces = Tools::RandomPoint(total).value_or(std::vector<int>{});
    if (diceAnimatorCtl) diceAnimatorCtl->Throw();
    co_await engine::WaitForSeconds(kThrowTime);
    if (diceAnimatorCtl) diceAnimatorCtl->ShowResult(faces);
    co_await engine::WaitForSeconds(kResultTime);
    const StakeType result = DiceRules::ResultOf(faces);
    // The bet is read again here, 3.6 seconds after the click (2.6 for the throw, 1.0 for the
    // result), so hiding the bet frame must not reset its StakeType.
    isWin = operateFrame && result == operateFrame->StakeType;
    if (resultModal) resultModal->Show(faces, isWin, result);
    UserDataMgr::AddDiceRecord(faces);
}

// called_ makes the report a one-time affair, and Again sets it to silence this window.
void ItemDiceWindow::OnCall() {
    if (called_) return;
    called_ = true;
    if (onCloseEvent) onCloseEvent(isWin);
}

void ItemDiceWindow::OnBtn_Close() {
    MapTools::ClickSound();
    OnCall();
    UserDataMgr::ResertGameSetCameraTrue();
    Close();
}

void ItemDiceWindow::Again() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlayBGM(BGM::bgm_dec);
    UserDataMgr::ResertGameSetCameraFalse();
    called_ = true;  // the new window reports to the callback instead
    // Copied into a local before Destroy, so the new window's callback does not depend on this
    // object any more.
    auto callback = onCloseEvent;
    engine::Destroy(gameObject());
    OpenNew(std::move(callback));
    EventMgr::Tigger(GameEvent::ItemDiceCount, 1);
    if (auto& player = UserDataMgr::PlayerData()) player->isCloseGambling = true;
}
