#pragma once
// Builds the node map's pages from the player's progress (two pages beyond the page of the current
// stage, the highest first), rebuilds them when a reward stage returns to the map and keeps the
// scroll position at the current stage. Pages stack from the top of `parent`, one page high each.
#include <any>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/controls/ScrollRect.h"
#include "map/screen/MapCtrl.h"

class SceneMgr : public engine::Behaviour {
  public:
    static constexpr int kStagesPerPage = 10;

    engine::Ref<engine::Transform> parent;
    engine::Ref<MapCtrl> mc;
    engine::Ref<engine::ui::ScrollRect> mapScrollRect;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Adds the page of map row v below the pages there are; a row the table lacks adds nothing.
    void GotoScene(const std::string& v);
    void ClearAllChild();

    // The pages built at progress p: p / 10 + 2 of them.
    static int PageCount(int progress) { return progress / kStagesPerPage + 2; }

  private:
    void BuildPages();
    void LayOut();
    void SetScroll(float value);
    void OnPlayerInfoInitFinish(const std::any&);
    void OnRewardStageWinReturnMap(const std::any&);
    void OnNormalStageWinReturnMap(const std::any&);
};
