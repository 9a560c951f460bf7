#pragma once
// The view of a challenge building on a map page: locked with its unlock hint until its unlock node
// is finished, then a stage mark until it is won, then its finish mark, its level-up button and (for
// a gold-machine building) its gold machine. A tap on an active building opens the gamble popup: a
// dice gamble for gold (its price grows with every gamble) or a buy-out for diamonds. A won building
// sends "BuildingKickWin".
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "map/goldmachine/GoldMachineCtrl.h"
#include "map/model/buildings/BuildingNode.h"
#include "map/nodes/NodeCtrl.h"

class BuildingsModel;

class BuildingNodeCtrl : public NodeCtrl {
  public:
    static constexpr float kUnlockTime = 1.2f;
    static constexpr float kFinishTime = 1.0f;
    static constexpr int kBuyPrice = 30;
    static inline const std::string kTextureFolder = "Maps/Textures/";
    static inline const std::string kGamblePopup = "Maps/PopupWindowBuildingGambling";
    static inline const std::string kLevelUpEffect = "Prefabs/UIeffect/buildingLvUpMap";

    engine::Ref<engine::Animator> _anim;
    engine::Ref<engine::ui::Image> _imgGray;
    engine::Ref<engine::ui::Image> _imgBright;
    engine::Ref<engine::ui::Text> _textTip;
    // The hint's backdrop, shown with it.
    engine::Ref<engine::GameObject> _tipBack;
    engine::Ref<GoldMachineCtrl> goldMachineCtr;
    engine::Ref<engine::GameObject> _stageFlag;
    engine::Ref<engine::GameObject> _finishFlag;
    // Shown on a finished building: opens the level-up window.
    engine::Ref<engine::ui::Button> _btnLevelUp;
    engine::Ref<engine::ui::Text> _txtLevel;

    void Awake() override;

    void InitNode(std::shared_ptr<Velmora::GameModule::StandardNode> nodeData) override;
    void OnValidClicked() override;
    void PlayActived() override;
    void PlayFinished() override;
    virtual void PopupWindow();

    void SetAcitve(bool active);
    void UpdateState();
    void OnGambleStart();
    void OnBuyBuilding();
    void OpenLevelUpWindow();
    void OnLevelup(int curLevel);
    void OnLevelupClosed(bool arg);
    void PlayLevelUp() {}

    std::shared_ptr<BuildingNode> Building() const {
        return std::dynamic_pointer_cast<BuildingNode>(_nodeData);
    }
    // The gold one gamble on the building costs after failedCount gambles: "cost" of the building
    // table, 10 % more per gamble, at most double.
    static int GamblePrice(const std::string& uid, int failedCount);
    // The unlock hint: "完成第 " + the unlock node + " 后解锁".
    static std::string UnlockHint(const std::string& uid);

  protected:
    // The level's icon name: IconNames[CurLevel - 1], or the last one when the list is shorter.
    std::string IconName() const;
    void ShowIcon();
    bool TipWhileLocked();
    void ClosePopup();
    static BuildingsModel* Model();
};

// A building with a boss list: a tap opens the boss list window of the building.
class BuildingBossNodeCtrl : public BuildingNodeCtrl {
  public:
    void OnValidClicked() override;
    void PopupWindow() override;
};
