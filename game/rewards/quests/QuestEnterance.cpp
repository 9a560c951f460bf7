/*
 * Brings the quest system up with the scene and drives the red mark. Awake registers the strategy
 * and starts the services, Start wires the button and subscribes to the mark events, and each such
 * event works the mark out again from the saved state. OnDestroy takes back the subscriptions and
 * the registration.
 */
#include "rewards/quests/QuestEnterance.h"

#include "core/EventMgr.h"
#include "core/framework/GameMessages.h"
#include "data/GameProcessService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "rewards/quests/QuestService.h"
#include "rewards/quests/QuestStrategy.h"
#include "rewards/titles/TitleService.h"
#include "services/AnalyticsTools.h"
#include "ui/UIMgr.h"

using Velmora::GameModule::GameManager;

namespace {

// Start and OnDestroy both walk this list, so an event added here is subscribed and removed alike.
constexpr GameEvent kMarkEvents[] = {GameEvent::QuestUpdate, GameEvent::QuestReward,
                                     GameEvent::QuestPointBonusUpdate, GameEvent::TitleUpdate};

}  // namespace

void QuestEnterance::Awake() {
    auto facade = GameManager::GetInstance();
    strategy_ = std::make_shared<QuestStrategy>();
    facade->RegisterMediator(strategy_);
    // The lookup shows whether this object's strategy really holds the name. If another does,
    // strategy_ is dropped, and the null pointer tells OnDestroy that there is no registration of
    // its own to remove.
    if (facade->view->RetrieveMediator(QuestStrategy::kName) != strategy_) {
        engine::Log::Errorf(
            "QuestEnterance: another mediator is registered as {}; the quests count through it",
            QuestStrategy::kName);
        strategy_.reset();
    }
    GameProcessService().Start();
    QuestService().Start();
    // Sent last, because QuestService::Start may clear the day's counts: a log-in counted before
    // it on a new date would be wiped.
    facade->SendNotification(GameMessages::LOGIN);
}

void QuestEnterance::Start() {
    if (button) button->onClick.AddListener(this, &QuestEnterance::OnClick);
    UpdateRedPoint();
    for (GameEvent event : kMarkEvents)
        EventMgr::Add(event, this, &QuestEnterance::OnChanged);
}

void QuestEnterance::OnDestroy() {
    for (GameEvent event : kMarkEvents)
        EventMgr::Remove(event, this, &QuestEnterance::OnChanged);
    // The facade outlives the scene: the next main scene registers its strategies again, in order.
    auto facade = GameManager::GetInstance();
    // Compares the pointer as well as the name, so a mediator registered by someone else stays in
    // place.
    if (strategy_ && facade->view->RetrieveMediator(QuestStrategy::kName) == strategy_)
        facade->RemoveMediator(QuestStrategy::kName);
    strategy_.reset();
}

bool QuestEnterance::HasSomethingToClaim() {
    QuestService quests;
    // Stops at the first hit, so the later tables are read only when the earlier tests find
    // nothing.
    return quests.HasCompleteQuest() || quests.HasCompleteQuestPointBonus() ||
           TitleService().HasCompleteTitle();
}

void QuestEnterance::UpdateRedPoint() {
    if (redPoint) redPoint->SetActive(HasSomethingToClaim());
}

void QuestEnterance::OnClick() {
    UIMgr* ui = UIMgr::Instance();
    if (ui && ui->questWindow) ui->questWindow->gameObject()->SetActive(true);
    AnalyticsTools::Instance().OpenTaskPanel();
}

void QuestEnterance::OnChanged(const std::any&) {
    UpdateRedPoint();
}
