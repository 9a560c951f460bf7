/*
 * Shows the int passed as the popup's argument, or 0 when the argument holds another type.
 */
#include "towns/panel/PWGetReward.h"

#include <string>

void PWGetReward::Init(std::any arg, std::vector<CallBack> callBacks) {
    PopupWindow::Init(arg, std::move(callBacks));
    const int* total = std::any_cast<int>(&_args);
    if (_txtTotalStore) _txtTotalStore->SetText(std::to_string(total ? *total : 0));
}
