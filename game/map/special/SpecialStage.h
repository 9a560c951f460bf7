#pragma once
// The popup of one constellation ("GameWindow/SpecialStage"): a top view of its table as it would
// start (the saved table once started, else the stage's start layout), the target balls left, the
// challenge (afresh) and, once started, the continue after an ad.
#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/res/Sprite.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "stages/config/Ball.h"
#include "stages/config/LocalData_Constellation.h"
#include "ui/GameWindowBase.h"

class SpecialStage : public GameWindowBase {
  public:
    using ChallengeEvent = std::function<void(std::shared_ptr<ConstellationConfig>)>;

    std::shared_ptr<ConstellationConfig> constellationconfig;
    ChallengeEvent onChallengeEvent;
    engine::Ref<engine::GameObject> go_Table;
    engine::Ref<engine::Transform> table_transform;
    engine::Ref<engine::Transform> ball_transform;
    engine::Ref<engine::ui::Text> residueBall_text;
    int MaxBallNum = 0;
    int residueBallNum = 0;
    engine::Ref<engine::ui::Image> title_image;
    std::vector<std::shared_ptr<engine::Sprite>> titleImage_list;
    engine::Ref<engine::ui::Button> video_btn;
    engine::Ref<engine::ui::Button> Chall_btn;
    std::vector<engine::Ref<engine::ui::Button>> btn_list;
    // The second button's icon: 0 once started, 1 before.
    std::vector<std::shared_ptr<engine::Sprite>> image_list;
    engine::Ref<engine::ui::Button> close_btn;

    // A new popup through the window manager, filled and opened; null when it cannot be made.
    static SpecialStage* OpenNew(std::shared_ptr<ConstellationConfig> row, ChallengeEvent callback);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Open(std::shared_ptr<ConstellationConfig> row, ChallengeEvent callback);
    void UpdateTable();
    void UpdataUI();
    void CreateBall(const std::vector<std::shared_ptr<Ball>>& balls);
    void OnBtn_Challenge();
    void OnBtn_addTime();
    void OnBtn_Close();

  private:
    void OnConPlayAgain(const std::any&);
    void OnAdsAddTime(const std::any&);
    void Launch(std::shared_ptr<ConstellationConfig> row);
};
