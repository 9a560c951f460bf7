/*
 * Binds the click in Awake and, in Start, calls Instance() just to create the service, so its
 * result is dropped.
 */
#include "rewards/chests/DayBtn.h"

#include "rewards/chests/DayRewardWindow.h"
#include "rewards/chests/TreasureChest.h"

void DayBtn::Awake() {
    if (_btnEnter) _btnEnter->onClick.AddListener(this, &DayBtn::OnClick);
}

void DayBtn::Start() {
    TreasureChest::Instance();
}

void DayBtn::OnClick() {
    DayRewardWindow::OpenNew();
}
