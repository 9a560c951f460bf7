/*
 * Loads the exported replays of every stage from the preferences store when the window is enabled,
 * shows a row for each stored key, and drops both data and rows when it is disabled, so each
 * opening reads the store afresh. videoDataDict holds only the stages whose text could be read,
 * and the getters serve from it. A delete event changes that copy first and then writes the result
 * back, keeping store, dictionary and rows in step.
 */
#include "editor/video/EditVideoWindow.h"

#include <algorithm>

#include "core/EventMgr.h"
#include "core/WholeDefine.h"
#include "editor/video/EVW_Common.h"
#include "engine/core/Log.h"
#include "engine/json/JsonSerialize.h"
#include "engine/storage/PlayerPrefs.h"

void EditVideoWindow::Awake() {
    EVW::Wire(btn_close.Get(), this, &EditVideoWindow::OnBtn_Close);
}

void EditVideoWindow::OnEnable() {
    EventMgr::Add(GameEvent::Edit_DeleteVideoData, this, &EditVideoWindow::OnDeleteVideoData);
    for (int id = kFirstStage; id <= kLastStage; ++id) {
        const std::string key = Key(id);
        if (!engine::PlayerPrefs::HasKey(key)) continue;
        auto read = engine::TryFromJson<std::vector<VideoData>>(engine::PlayerPrefs::GetString(key));
        // An unreadable key gets a row but no dictionary entry. OnDeleteVideoData therefore finds
        // nothing for that stage and cannot overwrite the stored text.
        const bool unreadable = !read.value;
        if (unreadable)
            engine::Log::Errorf(
                "EditVideoWindow: {} does not read as replays; it is listed and left as it is", key);
        else
            videoDataDict[id] = std::move(*read.value);
        // The records are already in the dictionary at this point, so lookups work even when no
        // row can be made.
        if (!stageSlotPrefab || !container) continue;
        engine::GameObject* go = engine::Instantiate(stageSlotPrefab.Get(), container.Get());
        go->SetActive(true);
        if (auto* slot = go->GetComponent<EVW_StageSlot>()) {
            slot->Init(id, unreadable);
            stageSlotList.emplace_back(slot);
        }
    }
    ResizeContainer();
}

void EditVideoWindow::OnDisable() {
    EventMgr::Remove(GameEvent::Edit_DeleteVideoData, this, &EditVideoWindow::OnDeleteVideoData);
    for (auto& slot : stageSlotList)
        if (slot) engine::Destroy(slot->gameObject());
    stageSlotList.clear();
    videoDataDict.clear();
}

// The shared empty list lets a missing stage return a reference too. A reference to a real list
// dies when the stage's last record is deleted or the window is disabled, so callers should not
// keep it.
const std::vector<VideoData>& EditVideoWindow::GetVideoDataList(int stageID) const {
    static const std::vector<VideoData> none;
    auto it = videoDataDict.find(stageID);
    return it == videoDataDict.end() ? none : it->second;
}

// The pointer leads into the stage's vector: a deletion shifts later records down and disabling
// frees them, so fetch it again after either. An index equal to the list's size already gives
// null.
const VideoData* EditVideoWindow::GetVideoData(int stageID, int index) const {
    const std::vector<VideoData>& list = GetVideoDataList(stageID);
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

void EditVideoWindow::OnBtn_Close() {
    EVW::ClickSound();
    Hide(true, kFadeTime);
}

void EditVideoWindow::OnDeleteVideoData(const std::any& argument) {
    // Key carries the stage id and Value the record's index in that stage. A payload of another
    // type gives null here and is ignored without a log line.
    const auto* at = std::any_cast<WholeDefine::KeyValue>(&argument);
    if (!at) return;
    auto it = videoDataDict.find(at->Key);
    if (it == videoDataDict.end() || at->Value < 0 || at->Value >= static_cast<int>(it->second.size())) {
        engine::Log::Errorf("EditVideoWindow: there is no record {} of stage {}", at->Value, at->Key);
        return;
    }
    std::vector<VideoData>& list = it->second;
    list.erase(list.begin() + at->Value);
    const std::string key = Key(at->Key);
    // While records remain, only the stored text changes and the row stays. Deleting the last one
    // removes the dictionary entry, the stored key and the row, so no key with an empty list is
    // left behind.
    if (!list.empty()) {
        engine::PlayerPrefs::SetString(key, engine::ToJson(list));
        return;
    }
    videoDataDict.erase(it);
    engine::PlayerPrefs::DeleteKey(key);
    auto row =
        std::find_if(stageSlotList.begin(), stageSlotList.end(),
                     [id = at->Key](const engine::Ref<EVW_StageSlot>& s) { return s && s->StageID() == id; });
    if (row != stageSlotList.end()) {
        engine::Destroy((*row)->gameObject());
        // The reference has to leave the list before ResizeContainer, which counts the list's
        // entries and not the living rows.
        stageSlotList.erase(row);
    }
    ResizeContainer();
}

void EditVideoWindow::ResizeContainer() {
    EVW::SizeFor(container.Get(), stageSlotList.size(), kRowHeight);
}
