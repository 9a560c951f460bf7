#pragma once
// The count of one bag item (set on the template by id) with its icon, refreshed when the bag
// service announces an item added or removed while enabled.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"

class ItemCountFrame : public engine::Behaviour {
  public:
    int itemID = 0;
    engine::Ref<engine::ui::Image> img_icon;
    engine::Ref<engine::ui::Text> text_count;

    void OnEnable() override;
    void OnDisable() override;

    void Refresh();

  private:
    void OnBagChanged(const std::any&) { Refresh(); }
};
