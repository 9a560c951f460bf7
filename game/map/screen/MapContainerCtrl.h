#pragma once
// The node map screen (UIMgr.MapContainer). It connects the pages to the level and building models,
// plays the finish animation of a node or building and, only once it has ended, the activation of
// the nodes and buildings the progression unlocked meanwhile; it forwards the match's item and potting
// events to the quests as notifications (also while it is hidden during a match) and shows quest
// rewards. The models write their own files after every change.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "map/model/buildings/BuildingsModel.h"
#include "map/model/nodes/NodesModel.h"
#include "map/screen/MapCell.h"

class MapCtrl;

class MapContainerCtrl : public engine::Behaviour, public INodesListener, public IBuildingsListener {
  public:
    static inline const std::string kContactSetting = "contactEmail";

    static MapContainerCtrl* Instance() { return instance_.Get(); }

    engine::Ref<MapScrollView> scrollView;
    engine::Ref<engine::Transform> cellContainer;
    engine::Ref<engine::ui::Button> btnBack;
    engine::Ref<engine::ui::Text> msg_text1;
    engine::Ref<engine::ui::Text> msg_text2;
    engine::Ref<engine::ui::Text> msg_text3;
    engine::Ref<engine::ui::Text> msg_text4;
    bool showBird = true;

    std::shared_ptr<NodesModel> _nodesModel;
    std::shared_ptr<BuildingsModel> _buildingsModel;
    int _mapCount = 0;
    std::string _curMapUID;
    std::string _curLevelUID;
    std::string readyToPlayActiveNodeUID;
    std::string readyToPlayActiveBuildingUID;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetActive(bool active) { gameObject()->SetActive(active); }
    std::vector<MapCtrl*> GetMaps() const;

    void InitScrollView();
    void JumpToCurrentNode();

    void OnNodeFinished(Velmora::GameModule::StandardNode& node) override;
    void OnNodeActived(Velmora::GameModule::StandardNode& node) override;
    void OnBuildingsFinished(Velmora::GameModule::StandardNode& node) override;
    void OnBuildingsActived(Velmora::GameModule::StandardNode& node) override;
    void OnBuildingsLevelup(Velmora::GameModule::StandardNode&) override {}

  private:
    // Runs when a finish animation has ended: the waiting activation plays.
    void PlayReadyActivation(const std::string& finishedUID);
    void Unlisten();
    void OnUseItem(const std::any&);
    void OnTargetBallIntoBag(const std::any&);
    void OnQuestReward(const std::any& argument);

    std::vector<INodesListener*> nodeListeners_;
    static inline engine::Ref<MapContainerCtrl> instance_;
};
