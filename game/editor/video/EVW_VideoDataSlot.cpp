/*
 * Identifies a record by stage id and position, and looks it up in the window only when its data
 * is asked for.
 */
#include "editor/video/EVW_VideoDataSlot.h"

#include "core/EventMgr.h"
#include "core/WholeDefine.h"
#include "editor/video/EVW_Common.h"
#include "editor/video/EVW_SeeDataModal.h"
#include "editor/video/EditVideoWindow.h"
#include "engine/json/JsonSerialize.h"

void EVW_VideoDataSlot::Awake() {
    EVW::Wire(btn_seeData.Get(), this, &EVW_VideoDataSlot::OnBtn_SeeData);
    EVW::Wire(btn_delete.Get(), this, &EVW_VideoDataSlot::OnBtn_Delete);
}

// The position counts from 0 and the label from 1, so index 0 reads 视频1.
void EVW_VideoDataSlot::Init(int stageID, int index) {
    this->stageID = stageID;
    this->index = index;
    if (text_name) text_name->SetText("视频" + std::to_string(index + 1));
}

void EVW_VideoDataSlot::OnBtn_SeeData() {
    EVW::ClickSound();
    const VideoData* video = window ? window->GetVideoData(stageID, index) : nullptr;
    if (video && window->seeDataModal) window->seeDataModal->Show(engine::ToJson(*video));
}

void EVW_VideoDataSlot::OnBtn_Delete() {
    EVW::ClickSound();
    // The row removes nothing itself; it announces which record to delete and leaves the work to
    // the listeners.
    EventMgr::Tigger(GameEvent::Edit_DeleteVideoData, WholeDefine::KeyValue(stageID, index));
}
