#pragma once
// The node map in the main scene's UI shell on the shipped tables (or on the shipped level chain made of
// normal stage nodes, the three-star levels turned into normal stages): a fresh data folder and wallet,
// the player's progress and energy set before the map builds its pages, taps through the event
// system, the tips shown, and a journal of the progression notifications and map bus events.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/EventMgr.h"
#include "core/framework/GameMessages.h"
#include "core/framework/GameModule.h"
#include "data/ConfigTables.h"
#include "data/UserDataMgr.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputInjector.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/res/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/graphics/Text.h"
#include "map/MapHooks.h"
#include "map/model/GameDataModel.h"
#include "map/nodes/NodeCtrl.h"
#include "map/nodes/NodesContainerCtrl.h"
#include "map/popups/MapUIMgr.h"
#include "map/screen/MapContainerCtrl.h"
#include "map/screen/MapCtrl.h"
#include "map/screen/SceneMgr.h"
#include "map/templates/MapTemplates.h"
#include "services/ServicesTemplates.h"
#include "services/windows/AdsWindowsTemplates.h"
#include "stages/templates/StageTemplates.h"
#include "support/AssetOverlay.h"
#include "support/GameFixture.h"
#include "support/GuideFiles.h"
#include "support/TempDataFolder.h"
#include "ui/ShellLinks.h"
#include "ui/ShellScene.h"
#include "ui/ShellTemplates.h"
#include "ui/TipsSlot.h"
#include "ui/UIMgr.h"
#include "ui/WindowMgr.h"

namespace maptest {

// Writes down the progression notifications a map node sends, in order.
class NotificationJournal : public Velmora::GameModule::GameObserver {
  public:
    explicit NotificationJournal(std::vector<std::string>* lines)
        : GameObserver("MapTestJournal"), lines_(lines) {}
    std::vector<std::string> ListNotificationInterests() const override {
        return {GameMessages::GETGOLDMAN,       GameMessages::NORMALSTAGEPREFECT, GameMessages::ALLCOMBO,
                GameMessages::NORMALSTAGEWIN,   GameMessages::NORMALSTAGEEND,     GameMessages::USEITEM,
                GameMessages::TARGETBALLINTOBAG};
    }
    void HandleNotification(const Velmora::Interfaces::INotification& n) override {
        lines_->push_back(n.Name());
    }

  private:
    std::vector<std::string>* lines_;
};

class MapTest : public test::GameTest {
  protected:
    explicit MapTest(bool normalStageChain = false) {
        engine::Clock::Set(engine::DateTime(2024, 3, 9, 10, 0, 0));
        engine::Resources::SetRoot(engine::Resources::SourceRoot());
        if (normalStageChain) {
            overlay = std::make_unique<test::AssetOverlay>();
            overlay->PutNormalStageChain();
        }
        test::WriteEveryGuideCompleted(folder.Path());
        ShellLinks::Reset();
        RegisterShellTemplates();
        RegisterServicesTemplates();
        RegisterAdsWindowTemplates();
        RegisterStageTemplates();
        RegisterMapTemplates();
        InstallMapHooks();
        ConfigTables::InitAll();
    }
    ~MapTest() override {
        Velmora::GameModule::GameManager::GetInstance()->RemoveMediator("MapTestJournal");
        ShellLinks::Reset();
        // The script environment goes before the data folder it writes to.
        SingletonBaseRegistry::ResetAll();
        overlay.reset();
        engine::Resources::SetRoot({});
        engine::Clock::Reset();
    }

    // The shell with the map screen and the progression model, at that progress and energy; the
    // pages are built in the first frames.
    void Boot(int progress, int energy = 5) {
        UserDataMgr::PlayerData()->NormalStageProgress = progress;
        UserDataMgr::AddPhy(energy - UserDataMgr::PlayerData()->Phy());
        shell = BuildUIShell();
        PlaceMapScreen(shell);
        shell.canvas->AddComponent<GameDataModel>();
        Frames(3);
    }

    void Journal() {
        Velmora::GameModule::GameManager::GetInstance()->RegisterMediator(
            std::make_shared<NotificationJournal>(&journal));
        EventMgr::Add(
            GameEvent::NormalStageWinReturnMap, engine::HandlerKey{this, "journal"},
            [this](const std::any& stage) {
                journal.push_back("NormalStageWinReturnMap " + std::to_string(std::any_cast<int>(stage)));
            });
    }

    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

    engine::Vector2 ScreenCenter(engine::GameObject* go) const {
        auto corners = engine::ui::RectOf(go)->GetWorldCorners();
        return engine::RectTransformUtility::WorldToScreenPoint(shell.uiCamera,
                                                                (corners[0] + corners[2]) * 0.5f);
    }
    void Tap(engine::GameObject* go) {
        engine::InputInjector::Tap(ScreenCenter(go));
        Frames(3);
    }

    MapContainerCtrl& Screen() const { return *MapContainerCtrl::Instance(); }
    SceneMgr& Scenes() const { return *Screen().gameObject()->GetComponentInChildren<SceneMgr>(); }
    // The page names in child order (the highest page first).
    std::vector<std::string> Pages() const {
        std::vector<std::string> names;
        for (MapCtrl* page : Screen().GetMaps())
            names.push_back(page->gameObject()->name());
        return names;
    }
    NodeCtrl* View(const std::string& uid) const {
        for (MapCtrl* page : Screen().GetMaps())
            if (NodeCtrl* view = page->GetComponent<NodesContainerCtrl>()->FindNodeCtrl(uid)) return view;
        return nullptr;
    }
    NodesModel& Nodes() const { return *GameDataModel::Instance()->_nodesModel; }
    // The popups open in a container, newest last.
    std::vector<PopupWindow*> Popups(engine::Transform* container) const {
        std::vector<PopupWindow*> popups;
        for (int i = 0; i < container->childCount(); ++i)
            if (auto* popup = container->GetChild(i)->GetComponent<PopupWindow>(); popup && popup->IsAlive())
                popups.push_back(popup);
        return popups;
    }
    std::vector<PopupWindow*> MapPopups() const {
        return Popups(MapUIMgr::Instance()->_popupContainer.Get());
    }
    // The texts of the tips shown so far.
    std::vector<std::string> Tips() const {
        std::vector<std::string> texts;
        engine::Transform* tips = shell.uiMgr->tipsContainer.Get();
        for (int i = 0; i < tips->childCount(); ++i)
            if (auto* slot = tips->GetChild(i)->GetComponent<TipsSlot>())
                texts.push_back(slot->text_content->text());
        return texts;
    }

    std::unique_ptr<test::AssetOverlay> overlay;
    test::TempDataFolder folder;
    UIShell shell;
    std::vector<std::string> journal;
};

}  // namespace maptest
