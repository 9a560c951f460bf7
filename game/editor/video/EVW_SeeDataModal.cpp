/*
 * Fades in with a text supplied by the caller in its input field, and fades out from the close
 * button.
 */
#include "editor/video/EVW_SeeDataModal.h"

#include "editor/video/EVW_Common.h"

void EVW_SeeDataModal::Awake() {
    EVW::Wire(btn_close.Get(), this, &EVW_SeeDataModal::OnBtn_Close);
}

void EVW_SeeDataModal::Show(const std::string& info) {
    Show(true, kFadeTime);
    if (input) input->SetText(info);
}

void EVW_SeeDataModal::OnBtn_Close() {
    EVW::ClickSound();
    Hide(true, kFadeTime);
}
