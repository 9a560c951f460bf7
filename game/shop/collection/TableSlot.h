#pragma once
// One table of the collection's table side: bought tables can be chosen (the equipped one marked),
// unlocked ones bought for gold and then equipped at once, locked ones show the golden cups they need.
#include <any>
#include <memory>

#include "data/config/Table.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "ui/CueAndTableArt.h"

class TableSlot : public engine::Behaviour {
  public:
    std::shared_ptr<Table> table;
    engine::Ref<TableArt> img_icon;
    engine::Ref<engine::GameObject> selectFrame;
    engine::Ref<engine::GameObject> select;
    engine::Ref<engine::GameObject> NotGetFrame;
    engine::Ref<engine::GameObject> buyFrame;
    engine::Ref<engine::ui::Text> text_stage;
    engine::Ref<engine::ui::Text> text_price;
    engine::Ref<engine::ui::Button> selectButton;
    engine::Ref<engine::ui::Button> buyButton;
    // The table's name (optional).
    engine::Ref<engine::ui::Text> text_name;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Init(std::shared_ptr<Table> row);
    void Refresh();
    void OnSelect();
    void OnBuy();

  private:
    void OnChanged(const std::any&) { Refresh(); }
};
