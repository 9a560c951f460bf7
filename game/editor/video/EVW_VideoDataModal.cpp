/*
 * Lists a stage's records as rows while the modal is enabled. Show stores the stage id before it
 * builds the rows, as both the rows and the export read it. Disabling the modal ends the event
 * subscription and destroys the rows, so the next Show starts from an empty list.
 */
#include "editor/video/EVW_VideoDataModal.h"

#include "core/EventMgr.h"
#include "editor/video/EVW_Common.h"
#include "editor/video/EVW_SeeDataModal.h"
#include "editor/video/EditVideoWindow.h"
#include "engine/storage/PlayerPrefs.h"

void EVW_VideoDataModal::Awake() {
    EVW::Wire(btn_close.Get(), this, &EVW_VideoDataModal::OnBtn_Close);
    EVW::Wire(btn_export.Get(), this, &EVW_VideoDataModal::OnBtn_Export);
}

void EVW_VideoDataModal::OnEnable() {
    EventMgr::Add(GameEvent::Edit_DeleteVideoData, this, &EVW_VideoDataModal::OnDeleteVideoData);
}

void EVW_VideoDataModal::OnDisable() {
    EventMgr::Remove(GameEvent::Edit_DeleteVideoData, this, &EVW_VideoDataModal::OnDeleteVideoData);
    for (auto& slot : slotList)
        if (slot) engine::Destroy(slot->gameObject());
    slotList.clear();
}

void EVW_VideoDataModal::Show(int stageID) {
    this->stageID = stageID;
    Show(true, kFadeTime);
    CreateSlot();
}

// Appends without clearing, so it counts on OnDisable having emptied slotList.
void EVW_VideoDataModal::CreateSlot() {
    if (!window || !videoDataSlotPrefab || !container) return;
    const std::vector<VideoData>& list = window->GetVideoDataList(stageID);
    for (size_t i = 0; i < list.size(); ++i) {
        engine::GameObject* go = engine::Instantiate(videoDataSlotPrefab.Get(), container.Get());
        go->SetActive(true);
        auto* slot = go->GetComponent<EVW_VideoDataSlot>();
        if (!slot) continue;
        // The row gets its position in the list, by which it later finds its record.
        slot->Init(list[i].StageID, static_cast<int>(i));
        slotList.emplace_back(slot);
    }
    // Three rows make the container 390 high.
    EVW::SizeFor(container.Get(), slotList.size(), kRowHeight);
}

void EVW_VideoDataModal::OnBtn_Close() {
    EVW::ClickSound();
    Hide(true, kFadeTime);
}

// Shows the stored text as it is, not a new serialization of the rows.
void EVW_VideoDataModal::OnBtn_Export() {
    EVW::ClickSound();
    if (window && window->seeDataModal)
        window->seeDataModal->Show(engine::PlayerPrefs::GetString(EditVideoWindow::Key(stageID)));
}

// The event's argument is ignored: a deletion for any stage closes the modal.
void EVW_VideoDataModal::OnDeleteVideoData(const std::any&) {
    // The rows go with the modal, so that no row keeps a position the deletion moved.
    Hide(true, kFadeTime);
}
