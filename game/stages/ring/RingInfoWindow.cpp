/*
 * Creates and opens the ring info window through WindowMgr and closes it by its button. OpenNew
 * returns null, after a warning, when there is no manager or no window was made.
 */
#include "stages/ring/RingInfoWindow.h"

#include "engine/core/Log.h"
#include "ui/WindowMgr.h"

RingInfoWindow* RingInfoWindow::OpenNew() {
    WindowMgr* windows = WindowMgr::Instance();
    RingInfoWindow* window = windows ? windows->CreateWindow<RingInfoWindow>() : nullptr;
    if (!window) {
        engine::Log::Warning("RingInfoWindow: the window cannot be made");
        return nullptr;
    }
    window->Open();
    return window;
}

void RingInfoWindow::Awake() {
    if (btn_close) btn_close->onClick.AddListener(this, &RingInfoWindow::OnBtn_Close);
}

void RingInfoWindow::OnBtn_Close() {
    Close();
}
