#pragma once
// The scene component of the first-run wizard: it wires the step model to the icon row, the step
// bar and the preview, and on "done" initialises the player record with the picks (cloth 1) and
// loads the main scene behind a fade, counting the loading percentage up one a frame.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "ui/wizard/AvatarListCtrl.h"
#include "ui/wizard/Model3DCtrl.h"
#include "ui/wizard/PeriodCtrl.h"
#include "ui/wizard/PeriodModel.h"

class AvatarCtrl : public engine::Behaviour, public IPeriodListener {
  public:
    static constexpr float kFadeTime = 0.5f;
    static constexpr float kLoadingShownAfter = 0.4f;
    static constexpr int kCloth = 1;

    engine::Ref<AvatarListCtrl> avatarListCtrl;
    engine::Ref<PeriodCtrl> periodCtrl;
    engine::Ref<Model3DCtrl> model3dCtrl;
    // Shown while the main scene loads.
    engine::Ref<engine::GameObject> loading;
    // The full-screen fade.
    engine::Ref<engine::ui::Image> mask;
    // The loading percentage.
    engine::Ref<engine::ui::Text> text;
    std::shared_ptr<engine::AsyncOperation> async;
    int _currProgress = 0;
    bool isStartLoading = false;

    void Awake() override;
    void Update() override;

    void OnPeriodChanged(PeriodModel::SelectPeriod curPeriod, bool isLast) override;
    PeriodModel* Model() { return _periodModel.get(); }
    // The pick of a step; -1 before one is made.
    int Pick(PeriodModel::SelectPeriod period);
    void Finish();

  private:
    void OnNext() { _periodModel->NextPeriod(); }
    void OnPre() { _periodModel->ReturnBack(); }
    void ShowLoading();
    engine::Routine LoadScene();

    std::unique_ptr<PeriodModel> _periodModel;
};
