#pragma once
// The cue card in the shop's cue tab: a cue's stats, whether it is owned and equipped, and by how
// it is obtained its diamond price, its fragment progress or the seven-day notice; its button buys a
// diamond cue or equips an owned one. A cue offer's card button shows its cue here (OnClickCub), and
// every cue shown lights its offer in the shop list (SelectShopCue).
#include <any>
#include <memory>
#include <vector>

#include "data/config/CueInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/res/Sprite.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "ui/CueAndTableArt.h"

class BuyableEquipNode;

class CubeCtr : public engine::Behaviour {
  public:
    // The buy button's looks: 0 a diamond cue the player has more diamonds than its price for, 1 a
    // diamond cue otherwise, 2 equipped, 3 owned and not equipped.
    static constexpr int kCanBuy = 0;
    static constexpr int kCannotBuy = 1;
    static constexpr int kEquipped = 2;
    static constexpr int kOwned = 3;

    engine::Ref<engine::ui::Text> power_text;
    engine::Ref<engine::ui::Text> gold_text;
    engine::Ref<engine::ui::Text> line_text;
    engine::Ref<engine::ui::Text> price_text;
    engine::Ref<engine::ui::Text> cueName_text;
    engine::Ref<engine::ui::Text> msg;
    engine::Ref<engine::ui::Text> powerDesc_text;
    engine::Ref<engine::ui::Text> GoldDesc_text;
    engine::Ref<engine::ui::Text> LineDesc_text;
    engine::Ref<engine::ui::Slider> power_slider;
    engine::Ref<engine::ui::Slider> gold_slider;
    engine::Ref<engine::ui::Slider> line_slider;
    engine::Ref<engine::ui::Slider> fragmentSlider;
    engine::Ref<engine::ui::Image> itemType_image;
    engine::Ref<engine::GameObject> _imgEquip;
    engine::Ref<engine::ui::Button> buy_btn;
    std::vector<std::shared_ptr<engine::Sprite>> buyBtn_list;
    std::vector<std::shared_ptr<engine::Sprite>> image_list;
    // Without sprites: the buy button's colour and label per look, and the drawn diamond.
    std::vector<engine::Color> buyBtn_colors;
    engine::Ref<engine::ui::Text> buy_text;
    engine::Ref<engine::GameObject> diamondLook;
    // The model's parent and the model ("Prefabs/Cue/<id>", when there is one).
    engine::Ref<engine::Transform> modelParent;
    engine::Ref<engine::GameObject> go;
    engine::Vector3 min;
    engine::Vector3 cueTwo;
    // The cue's picture, scaled to the screen.
    engine::Ref<CueArt> rawImage;
    float rect = 1;
    std::vector<std::shared_ptr<CueInfo>> cueInfos;
    std::shared_ptr<CueInfo> currentCueInfo;
    std::shared_ptr<BuyableEquipNode> node;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void InitData(int cueID);
    void UpdateUI(std::shared_ptr<BuyableEquipNode> shown);
    // The currency of the offer's cost.
    static int GetConstType(const BuyableEquipNode& offer);
    void ShowCue();
    void OnBuyOrEquip();
    // The look the buy button shows now (-1 when it is hidden).
    int buttonLook() const { return look_; }

  private:
    void SetButtonLook(int look);
    void ShowModel();
    void OnClickCub(const std::any& o);

    int look_ = -1;
};
