/*
 * Passes a press on a replay row to the callback given in Init, with the row itself as argument.
 * OnSelect and OnCancel just switch the selection frame.
 */
#include "towns/video/VideoTableSlot.h"

#include "engine/ui/controls/Button.h"
#include "ui/AudioMgr.h"

void VideoTableSlot::Awake() {
    if (auto* button = GetComponent<engine::ui::Button>())
        button->onClick.AddListener(this, &VideoTableSlot::OnBtn);
}

void VideoTableSlot::Init(int index, VideoData videoData, SelectCall selectCall) {
    this->index = index;
    this->videoData = std::move(videoData);
    this->selectCall = std::move(selectCall);
    // Names count from 1 while index counts from 0: index 2 reads "Video 3".
    if (text_name) text_name->SetText("Video " + std::to_string(index + 1));
}

void VideoTableSlot::OnBtn() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySE(SE::click_button);
    if (selectCall) selectCall(this);
}

void VideoTableSlot::OnSelect() {
    if (go_select) go_select->SetActive(true);
}

void VideoTableSlot::OnCancel() {
    if (go_select) go_select->SetActive(false);
}
