#pragma once
// The player profile of the map: level, title, experience, energy against the regeneration cap with
// a warning at 3 points or fewer, and the countdown to the next energy point while the energy is
// below the cap. It follows the player model as its listener; its energy button opens the
// watch-an-ad offer for energy, and what the energy and diamond ads grant is shown in the map's
// reward popup.
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "map/model/player/PlayerModel.h"

class PlayerProfileCtrl : public engine::Behaviour, public IPlayerListener {
  public:
    // At this many points or fewer the energy warning shows.
    static constexpr int kWarningAtMost = 3;

    engine::Ref<engine::ui::Text> _txtLevel;
    engine::Ref<engine::ui::Image> _imgTitle;
    engine::Ref<engine::ui::Text> _txtExp;
    engine::Ref<engine::ui::Text> _txtEnergy;
    engine::Ref<engine::ui::Slider> _sliderEnergy;
    engine::Ref<engine::GameObject> _goWarningEnergy;
    engine::Ref<engine::ui::Button> _btnEnergy;
    engine::Ref<engine::ui::Button> _btnLevel;
    engine::Ref<engine::ui::Slider> _expSlider;
    engine::Ref<engine::ui::Text> _timeCounter;
    std::shared_ptr<PlayerModel> _playerModel;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Init();
    // Energy, level and experience again.
    void UpdateManually();
    void UpdateEnergy() { UpdateManually(); }

    void UpdateLevel(int level) override;
    void UpdateTitle(const std::string&) override {}
    void UpdateExp(int64_t) override { UpdateManually(); }

    // The countdown text of seconds left: two-digit minutes and seconds, never below 00:00.
    static std::string CountdownText(int64_t seconds);

  private:
    void OnAddPhy(const std::any&) { UpdateManually(); }
    void OnTitleUpdate(const std::any&);
    void OnAfterAdsAddHpy(const std::any&);
    void OnAfterAdsAddDiamonds(const std::any&);
    void ShowReward(int itemID, int amount);
    void OnBtnEnergy();
    void OnBtnLevel() {}
    void ShowTitle(const std::string& name);
    void ShowLevelAndExp();
};
