/*
 * Checks the messaging facade and the node container through visible effects: journal entries,
 * counters and exception texts. Recorders join the one shared facade as mediators and write what
 * they hear into a journal owned by the test, so the order of registration and dispatch can be
 * compared as plain text. The container tests go through its two observers or call it directly,
 * then read the node state back. Since the facade is the same object in both messaging tests, they
 * use different mediator and message names.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/framework/GameMessages.h"
#include "core/framework/GameModule.h"

using namespace Velmora;
using namespace Velmora::GameModule;

namespace {

// The journal is borrowed, not owned: it must outlive any notification that can still reach the
// recorder. Several recorders may share one journal, which then shows their relative order.
class Recorder : public GameObserver {
  public:
    Recorder(std::string name, std::vector<std::string> interests, std::vector<std::string>* journal)
        : GameObserver(std::move(name)), interests_(std::move(interests)), journal_(journal) {}
    std::vector<std::string> ListNotificationInterests() const override { return interests_; }
    void HandleNotification(const Interfaces::INotification& n) override {
        // The entry is written before the throw and before the callback, so a failing mediator
        // still leaves its trace and whatever the callback causes appears after it.
        journal_->push_back(MediatorName() + "<" + n.Name());
        // The name alone selects the failure: a mediator with "fail" anywhere in its name throws
        // on each message it receives.
        if (MediatorName().find("fail") != std::string::npos) throw std::runtime_error("mediator failed");
        if (onHandle) onHandle();
    }
    void OnRegister() override { journal_->push_back(MediatorName() + " registered"); }

    std::function<void()> onHandle;

  private:
    std::vector<std::string> interests_;
    std::vector<std::string>* journal_;
};

TEST(Framework, FacadeIsOneInstanceAndTheFirstMediatorOfANameStays) {
    auto facade = GameManager::GetInstance();
    EXPECT_EQ(facade, GameManager::GetInstance());
    EXPECT_EQ(facade->view, Core::Controller::GetInstance(GameManager::key)->view);

    std::vector<std::string> journal;
    facade->RegisterMediator(
        std::make_shared<Recorder>("DupTest", std::vector<std::string>{"DupMsg"}, &journal));
    // The second recorder of the same name is dropped without its OnRegister being called, so the
    // journal holds a single "DupTest registered" and later a single delivery.
    facade->RegisterMediator(
        std::make_shared<Recorder>("DupTest", std::vector<std::string>{"DupMsg"}, &journal));
    // A mediator without interests is still registered and told so; it just receives no messages.
    facade->RegisterMediator(std::make_shared<Recorder>("Deaf", std::vector<std::string>{}, &journal));
    facade->SendNotification("DupMsg");
    EXPECT_EQ(journal, (std::vector<std::string>{"DupTest registered", "Deaf registered", "DupTest<DupMsg"}));

    journal.clear();
    facade->RegisterMediator(
        std::make_shared<Recorder>("first-fail", std::vector<std::string>{"Chain"}, &journal));
    facade->RegisterMediator(
        std::make_shared<Recorder>("second", std::vector<std::string>{"Chain"}, &journal));
    // The exception leaves SendNotification and ends the dispatch: "second" is next in order but
    // is not reached, so the last entry stays that of "first-fail".
    EXPECT_THROW(facade->SendNotification("Chain"), std::runtime_error);
    EXPECT_EQ(journal.back(), "first-fail<Chain");

    // A removed mediator hears nothing more and its name may be registered anew.
    journal.clear();
    EXPECT_TRUE(facade->RemoveMediator("DupTest"));
    // Removing a name that is no longer registered is reported by false, not by an exception.
    EXPECT_FALSE(facade->RemoveMediator("DupTest"));
    facade->SendNotification("DupMsg");
    EXPECT_TRUE(journal.empty());
    facade->RegisterMediator(
        std::make_shared<Recorder>("DupTest", std::vector<std::string>{"DupMsg"}, &journal));
    facade->SendNotification("DupMsg");
    EXPECT_EQ(journal, (std::vector<std::string>{"DupTest registered", "DupTest<DupMsg"}));

    Patterns::Notification n(GameMessages::TARGETBALLINTOBAG);
    // The spelling inside the message value is part of the expected text. A body and type that
    // were not given print as "null".
    EXPECT_EQ(n.ToString(), "Notification Name: TagetBallIntoBag\nBody:null\nType:null");
}

TEST(Framework, ContainersKeepIdsUniqueAndStrategiesActivateAndFinishNodes) {
    using CustomException::NotActiveNodeException;
    using CustomException::NotUniqueException;
    try {
        // Two nodes share the id "1", so the constructor itself throws, and the text ends with the
        // repeated id.
        StandardContainer bad({std::make_shared<StandardNode>("1"), std::make_shared<StandardNode>("1")},
                              nullptr, nullptr);
        FAIL() << "duplicate ids were accepted";
    } catch (const NotUniqueException& e) {
        EXPECT_STREQ(e.what(), "存在不唯一的节点ID:1");
    }

    auto activate = std::make_shared<GameObserver>("activate");
    auto finish = std::make_shared<GameObserver>("finish");
    StandardContainer chain({std::make_shared<StandardNode>("1"), std::make_shared<StandardNode>("2")},
                            activate, finish);
    // An id the container does not hold counts as active, whereas the lookups by id in the last
    // test throw.
    EXPECT_TRUE(chain.IsActive("missing"));
    EXPECT_EQ(chain.GetFinishedNodes(false).size(), 2u);
    try {
        // Finishing through the observer requires an active node. The exception travels back out
        // of Notify, and the node stays unfinished.
        finish->Notify(std::string("1"));
        FAIL() << "an inactive node was finished";
    } catch (const NotActiveNodeException& e) {
        EXPECT_STREQ(e.what(), "不能完成没有激活的节点 1");
    }
    EXPECT_FALSE(chain.IsFinished("1"));
    activate->Notify(std::string("1"));
    finish->Notify(std::string("1"));
    // A direct call finishes the node again. The count is then 2: one from the notification and
    // one from this call.
    chain.Finish("1");
    EXPECT_TRUE(chain.IsFinished("1"));
    EXPECT_EQ(chain.Find("1")->FinishedCount, 2);
    // With "1" finished, passing false leaves only the unfinished "2".
    EXPECT_EQ(chain.GetFinishedNodes(false).front()->UID, "2");
}

TEST(Framework, ANameListedTwiceIsHeardTwiceAndMediatorsRegisteredDuringADispatchWait) {
    auto facade = GameManager::GetInstance();
    std::vector<std::string> journal;
    facade->RegisterMediator(
        std::make_shared<Recorder>("Twice", std::vector<std::string>{"TwiceMsg", "TwiceMsg"}, &journal));
    // Interests are not merged: the name listed twice gives two deliveries for one send.
    facade->SendNotification("TwiceMsg");
    EXPECT_EQ(journal, (std::vector<std::string>{"Twice registered", "Twice<TwiceMsg", "Twice<TwiceMsg"}));

    journal.clear();
    auto registrar = std::make_shared<Recorder>("Registrar", std::vector<std::string>{"LateMsg"}, &journal);
    // The callback runs in the middle of the dispatch of "LateMsg". "Late" is registered at once
    // but misses the message under way and hears only the next one. The check keeps the second
    // send from registering it again.
    registrar->onHandle = [&] {
        if (!facade->view->HasMediator("Late"))
            facade->RegisterMediator(
                std::make_shared<Recorder>("Late", std::vector<std::string>{"LateMsg"}, &journal));
    };
    facade->RegisterMediator(registrar);
    facade->SendNotification("LateMsg");
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Registrar registered", "Registrar<LateMsg", "Late registered"}));
    journal.clear();
    facade->SendNotification("LateMsg");
    EXPECT_EQ(journal, (std::vector<std::string>{"Registrar<LateMsg", "Late<LateMsg"}));
}

// Makes the protected hook countable, so a test can tell how often it ran apart from the node's
// own counter.
class CountingContainer : public StandardContainer {
  public:
    using StandardContainer::StandardContainer;
    int finishedChanges = 0;

  protected:
    void OnFinishedChanged(StandardNode&) override { ++finishedChanges; }
};

TEST(Framework, FinishCallsItsHookEveryTimeAndLookupsOfAMissingIdThrowTheirTexts) {
    CountingContainer chain({std::make_shared<StandardNode>("1")}, nullptr, nullptr);
    // Neither observer is given and the node was not activated: a direct Finish does not ask for
    // activation.
    chain.Finish("1");
    chain.Finish("1");
    EXPECT_EQ(chain.finishedChanges, 2);
    EXPECT_EQ(chain.Find("1")->FinishedCount, 2);

    // Each call is wrapped in a lambda so that it throws inside the try block below. The container
    // holds only "1", so "9" is missing for all four operations, and each has its own text.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"没有找到可以更新的唯一对象 9", [&] { chain.Update("9", nullptr); }},
        {"没有找到可以执行的唯一对象 9", [&] { chain.Execute("9", {}); }},
        {"没有找到可以激活的唯一对象 9", [&] { chain.SetActive("9", true); }},
        {"没有找到可以完成的唯一对象 9", [&] { chain.Finish("9"); }},
    };
    for (const auto& [text, act] : cases) {
        try {
            act();
            ADD_FAILURE() << "no exception for: " << text;
        } catch (const CustomException::NotExistException& e) {
            EXPECT_STREQ(e.what(), text);
        }
    }
    // The failed Finish("9") threw before reaching the hook, so the count is still 2.
    EXPECT_EQ(chain.finishedChanges, 2);
}

}  // namespace
