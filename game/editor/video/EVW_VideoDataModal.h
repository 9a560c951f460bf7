/*
 * Holds the stage id and the rows built for it; the rows live from Show until the modal is
 * disabled.
 */
#pragma once
// The records of one stage.
#include <any>
#include <vector>

#include "editor/video/EVW_VideoDataSlot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "ui/WindowBase.h"

class EditVideoWindow;

class EVW_VideoDataModal : public WindowBase {
  public:
    // The height each row takes in the container.
    static constexpr float kRowHeight = 130;

    int stageID = 0;
    std::vector<engine::Ref<EVW_VideoDataSlot>> slotList;
    // Copied once for each record; without it, the container or the window no rows are made.
    engine::Ref<engine::GameObject> videoDataSlotPrefab;
    engine::Ref<engine::ui::RectTransform> container;
    engine::Ref<EditVideoWindow> window;
    engine::Ref<engine::ui::Button> btn_close;
    engine::Ref<engine::ui::Button> btn_export;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // This overload would hide the base class's Show, which the using line below brings back for
    // the fading call.
    void Show(int stageID);
    using WindowBase::Show;
    void CreateSlot();
    void OnBtn_Close();
    void OnBtn_Export();

  private:
    void OnDeleteVideoData(const std::any&);
};
