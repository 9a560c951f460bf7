#pragma once
// One level of the row of four that leads to a group's reward box (template "Maps/ContinuitySlot"):
// its number, a mark for a played level and a marker on the level being played. The three-star
// pre-stage window and the three-star report show the row.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/graphics/Text.h"

enum class StageBoxSlotState { Now = 0, Finish = 1, NotFinish = 2 };

class ContinuitySlot : public engine::Behaviour {
  public:
    static inline const std::string kTemplate = "Maps/ContinuitySlot";
    // The levels of a group that the row shows before its reward stage.
    static constexpr int kRowLength = 4;

    // The slot that woke last.
    static ContinuitySlot* Instance() { return instance_.Get(); }

    engine::Ref<engine::GameObject> Finish;
    engine::Ref<engine::GameObject> Stay;
    engine::Ref<engine::ui::Text> NodeID_Text;
    int NodeID = 0;

    void Awake() override { instance_ = this; }

    void InitStageID(int stageID);
    void InitInfo(StageBoxSlotState state);
    void Close();

    // The state of level `id` in a row whose level being played is `current`.
    static StageBoxSlotState StateOf(int id, int current);
    // The row of levels first .. first + 3 under parent, each in its state against current; slots
    // whose template is missing are left out (logged).
    static std::vector<ContinuitySlot*> CreateRow(engine::Transform* parent, int first, int current);

  private:
    static inline engine::Ref<ContinuitySlot> instance_;
};
