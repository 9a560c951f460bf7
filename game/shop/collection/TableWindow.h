#pragma once
// The table side of the collection: one slot per table and the equipped table shown large; a newly
// equipped table (PO_SetTable) takes its place, turned as the one before.
#include <any>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/controls/Button.h"
#include "shop/collection/TableSlot.h"
#include "ui/WindowBase.h"

class TableWindow : public WindowBase {
  public:
    static constexpr float kSlotHeight = 293;

    engine::Ref<engine::GameObject> slotTemplate;
    engine::Ref<engine::Transform> container;
    std::vector<engine::Ref<TableSlot>> slotList;
    engine::Ref<engine::GameObject> nowTable;
    // One prepared table picture per table id, in id order, made under tableContainer when the side
    // is first shown.
    std::vector<engine::Ref<engine::GameObject>> tableGoList;
    engine::Ref<engine::Transform> tableContainer;
    // To the cue side.
    engine::Ref<engine::ui::Button> btnCue;

    void OnEnable() override;
    void OnDisable() override;

    void ShowTable(int tableID);

  private:
    void PrepareTables();
    void OnSetTable(const std::any& o);
};
