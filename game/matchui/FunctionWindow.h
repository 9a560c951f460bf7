#pragma once
// A pre-placed in-match menu with close, quit and restart; its buttons are bound in its template and
// no operation of the game opens it.
#include "ui/WindowBase.h"

class FunctionWindow : public WindowBase {
  public:
    void OnBtn_Close();
    void OnBtn_Quit();
    void OnBtn_Restart();
};
