#pragma once
// The step bar of the wizard: one marker per step (the current one enlarged) and the previous,
// next and done buttons. Next (or, on the last step, done) shows once the step has a pick.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "ui/wizard/PeriodModel.h"

class PeriodCtrl : public engine::Behaviour, public IPeriodListener, public IListListener {
  public:
    static constexpr float kCurrentMarkerScale = 2;

    engine::Ref<engine::ui::Button> preButton;
    engine::Ref<engine::ui::Button> nextButton;
    engine::Ref<engine::ui::Button> doneButton;
    // One per step, in step order.
    std::vector<engine::Ref<engine::ui::Image>> _periodImages;
    ListDataModel* _model = nullptr;
    bool _isLastPeriod = false;

    engine::Event<> onNextBtnClick;
    engine::Event<> onPreBtnClick;
    engine::Event<> onDoneBtnClick;

    void Awake() override;

    void OnPeriodChanged(PeriodModel::SelectPeriod curPeriod, bool isLast) override;
    void OnItemSelected(int id) override;
    void SetData(ListDataModel& model) override { _model = &model; }

  private:
    void OnNext() { onNextBtnClick.Invoke(); }
    void OnPre() { onPreBtnClick.Invoke(); }
    void OnDone() { onDoneBtnClick.Invoke(); }
    static void Show(const engine::Ref<engine::ui::Button>& button, bool shown);
};
