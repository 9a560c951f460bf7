#pragma once
// The match's loading curtain: fades in, lets the caller build behind it, fades out.
#include <functional>

#include "ui/PanelBase.h"

class LoadingPanel : public PanelBase {
  public:
    // Fades in over 0.18 s; once fully shown calls inCall, then fades out over 0.18 s and, once
    // hidden, calls outCall.
    void Show(std::function<void()> inCall, std::function<void()> outCall);
    using PanelBase::Show;
};
