#pragma once
// The developer window over the replays the report window exported into the preferences store
// ("Stage_<id>", stage ids 1 to 200): one row per stage with records, a modal listing the records of
// a stage, their JSON text to copy into the built-in replays, and the deletion of single records.
// A stored key that does not read as replay records is listed as "(unreadable)" and never rewritten.
#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/graphics/Text.h"
#include "hud/config/VideoData.h"
#include "ui/WindowBase.h"

class EVW_VideoDataModal;
class EVW_SeeDataModal;
class EditVideoWindow;

// The row of one stage with exported records.
class EVW_StageSlot : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Text> text_stage;
    engine::Ref<EditVideoWindow> window;
    bool unreadable = false;

    int StageID() const { return stageID_; }
    void Awake() override;
    void Init(int stageID, bool unreadable = false);
    void OnBtn();

  private:
    int stageID_ = 0;
};

// The row of one record of a stage.
class EVW_VideoDataSlot : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Text> text_name;
    engine::Ref<engine::ui::Button> btn_seeData;
    engine::Ref<engine::ui::Button> btn_delete;
    engine::Ref<EditVideoWindow> window;
    int stageID = 0;
    int index = 0;

    void Awake() override;
    void Init(int stageID, int index);
    void OnBtn_SeeData();
    void OnBtn_Delete();
};

// The records of one stage.
class EVW_VideoDataModal : public WindowBase {
  public:
    static constexpr float kRowHeight = 130;

    int stageID = 0;
    std::vector<engine::Ref<EVW_VideoDataSlot>> slotList;
    engine::Ref<engine::GameObject> videoDataSlotPrefab;
    engine::Ref<engine::ui::RectTransform> container;
    engine::Ref<EditVideoWindow> window;
    engine::Ref<engine::ui::Button> btn_close;
    engine::Ref<engine::ui::Button> btn_export;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Show(int stageID);
    using WindowBase::Show;
    void CreateSlot();
    void OnBtn_Close();
    void OnBtn_Export();

  private:
    void OnDeleteVideoData(const std::any&);
};

// The JSON text of a record or a stage's list, to copy.
class EVW_SeeDataModal : public WindowBase {
  public:
    engine::Ref<engine::ui::InputField> input;
    engine::Ref<engine::ui::Button> btn_close;

    void Awake() override;
    void Show(const std::string& info);
    using WindowBase::Show;
    void OnBtn_Close();
};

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
