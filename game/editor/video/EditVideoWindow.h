#pragma once
// The developer window over the replays the report window exported into the preferences store
// ("Stage_<id>", stage ids 1 to 200): one row per stage with records, a modal listing the records of
// a stage, their JSON text to copy into the built-in replays, and the deletion of single records.
// A stored key that does not read as replay records is listed as "(unreadable)" and never rewritten.
#include <any>
#include <map>
#include <string>
#include <vector>

#include "editor/video/EVW_SeeDataModal.h"
#include "editor/video/EVW_StageSlot.h"
#include "editor/video/EVW_VideoDataModal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "hud/config/VideoData.h"
#include "ui/WindowBase.h"

class EditVideoWindow : public WindowBase {
  public:
    static constexpr int kFirstStage = 1;
    static constexpr int kLastStage = 200;
    static constexpr float kRowHeight = 130;
    static inline const std::string kUnreadable = "(unreadable)";

    engine::Ref<engine::GameObject> stageSlotPrefab;
    engine::Ref<engine::ui::RectTransform> container;
    std::vector<engine::Ref<EVW_StageSlot>> stageSlotList;
    engine::Ref<EVW_VideoDataModal> videoDataModal;
    engine::Ref<EVW_SeeDataModal> seeDataModal;
    engine::Ref<engine::ui::Button> btn_close;
    std::map<int, std::vector<VideoData>> videoDataDict;

    static std::string Key(int stageID) { return "Stage_" + std::to_string(stageID); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The records read for the stage (empty when none).
    const std::vector<VideoData>& GetVideoDataList(int stageID) const;
    // One of them, or null.
    const VideoData* GetVideoData(int stageID, int index) const;
    void OnBtn_Close();

  private:
    void OnDeleteVideoData(const std::any&);
    void ResizeContainer();
};
