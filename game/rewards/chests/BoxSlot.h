#pragma once
// One chest slot of the daily chest window (template "GameWindow/BoxSlot"): the chest drawn in its
// row's colour, name, description, today's count and the button of its type ("BtnGet", "BtnVideo"
// or "BtnCost", found by name). A tap on an enabled button raises OpenTreasureChest with the row.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/graphics/Text.h"
#include "rewards/chests/TreasureChestRecords.h"

class BoxSlot : public engine::Behaviour {
  public:
    static constexpr const char* kTotalAdsFormat = "剩余广告次数：{0}/{1}";
    static constexpr const char* kCountFormat = "今日剩余次数：{0}";
    static constexpr const char* kTooFewAdsTip = "今日观看广告次数不足";
    static constexpr const char* kUsedUpKey = "number of exchange used up";

    int id = 0;
    // The service's row, shared with it.
    TreasureChestItem* data = nullptr;
    TreasureChestType currentType = TreasureChestType::Free;
    int costDiamondsNum = 0;
    bool isClickable = true;
    bool isFindUI = false;

    engine::Ref<engine::ui::Text> boxName;
    engine::Ref<engine::ui::Text> boxCount;
    engine::Ref<engine::ui::Text> boxDescription;
    engine::Ref<engine::ui::Text> cost;
    // The drawn chest, coloured by the row.
    engine::Ref<engine::ui::ShapeGraphic> icon;
    engine::Ref<engine::ui::ShapeGraphic> bg;

    engine::Ref<engine::Transform> receiveTrans;
    engine::Ref<engine::Transform> adsReceiveTrans;
    engine::Ref<engine::Transform> diamondsReceiveTrans;
    engine::Ref<engine::ui::ShapeGraphic> receiveImage;
    engine::Ref<engine::ui::ShapeGraphic> adsReceiveImage;
    engine::Ref<engine::ui::ShapeGraphic> diamondsReceiveImage;

    void SetBoxSlotData(TreasureChestItem* row);
    void SetNum(int count);
    void SetReceiveType(TreasureChestType type);
    void SetReceiveEnable(bool enabled);
    void OnClickGet();
    void FindUI();
    void InitUI();
    void SetBoxName(const std::string& text);
    void SetCost(const std::string& text);
    void SetBgColor(float r, float g, float b, float a);

    // The row's "color" ("r,g,b" of 0 to 255) as a colour; white when it does not read.
    static engine::Color ParseColor(const std::string& text);

  private:
    void OnGet();
    void OnVideo();
    void OnCost();
    static void Show(const engine::Ref<engine::Transform>& button, bool shown);
    static void Paint(const engine::Ref<engine::ui::ShapeGraphic>& image, bool enabled);
};
