/*
 * Puts the localized texts on the restart and quit labels after the base popup is initialised.
 */
#include "stages/ring/PWSpecialFailed.h"

#include "core/LocalizationManager.h"

void PWSpecialFailed::Init(std::any arg, std::vector<CallBack> callBacks) {
    PopupWindow::Init(arg, std::move(callBacks));
    if (restart_text) restart_text->SetText(LocalText("Restart"));
    if (quit_text) quit_text->SetText(LocalText("give up"));
}
