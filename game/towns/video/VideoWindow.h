#pragma once
// The city stage window: a city's normal stages one at a time in the preview panel, previous and
// next behind a short curtain, the start button or the lock notice, the growth window and the way
// back to the world map. While it shows, its replay camera object is active (it carries the replay
// player) and the selected replay plays on the table behind it.
//
// Opening modes: Init shows the next stage to clear (the city's last when it holds none); Quit and
// Appoint keep the shown position, clamped to the city; Next first flies the shown stage's golden cup
// to the map and then steps on or offers the special stage that the stage opens.
#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "map/config/Country.h"
#include "towns/video/MinVideoSlot.h"
#include "ui/WindowBase.h"

enum class VideoWindowOperate {
    Init = 0,
    Quit = 1,
    Next = 2,
    Appoint = 3,
};

class VideoWindow : public WindowBase {
  public:
    static constexpr float kCurtainTime = 0.25f;
    static constexpr float kReturnFadeTime = 0.18f;

    // Offers the special stage of that id (the lucky-ring prompt); unset, the cup routine treats
    // the offer as void.
    static inline std::function<void(int specialStageID)> showSpecialStagePrompt;
    // Carries the player on from a city's last stage (the world map's arrival); unset, the window
    // only shows the world map again.
    static inline std::function<void(int lastStage)> showWorldMap;

    VideoWindowOperate operate = VideoWindowOperate::Init;
    std::shared_ptr<City> city;
    int index = 0;
    engine::Ref<::MinVideoSlot> minVideoSlot;
    engine::Ref<engine::GameObject> go_btn_start;
    engine::Ref<engine::ui::Text> text_lock;
    engine::Ref<engine::GameObject> go_previous;
    engine::Ref<engine::GameObject> go_next;
    engine::Ref<engine::ui::CanvasGroup> curtain;
    engine::Ref<engine::GameObject> cupPrefab;
    engine::Ref<engine::Transform> flyPos;
    engine::Ref<engine::GameObject> videoCamera;
    engine::Ref<engine::ui::Button> btn_return;
    engine::Ref<engine::ui::Button> btn_cultivate;

    static VideoWindow* Current();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Shows the window at once for that city in that mode.
    void Show(std::shared_ptr<City> city, VideoWindowOperate operate);
    // The last city again.
    void Show(VideoWindowOperate operate);
    using WindowBase::Show;
    // Shown again at the same stage once the stage started from the panel has been cleared: after a
    // win with Next (the cup, then on to the next stage or, after the city's last, the world map).
    void ShowAfterStage(bool won = false);
    void StopVideo();

    void OnBtn_Return();
    void OnBtn_Start();
    void OnBtn_Previous();
    void OnBtn_Next();
    void OnBtn_Cultivate();

  private:
    void PlayShownStage();
    void UpdateButtons();
    int ShownStage() const;
    void Step(int by);
    engine::Routine CurtainRoutine(std::function<void()> action);
    engine::Routine CupRoutine();
};
