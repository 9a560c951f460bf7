#pragma once
// The JSON text of a record or a stage's list, to copy.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "ui/WindowBase.h"

class EVW_SeeDataModal : public WindowBase {
  public:
    engine::Ref<engine::ui::InputField> input;
    engine::Ref<engine::ui::Button> btn_close;

    void Awake() override;
    void Show(const std::string& info);
    using WindowBase::Show;
    void OnBtn_Close();
};
