#include "editor/video/EditVideoWindow.h"

#include <algorithm>

#include "core/EventMgr.h"
#include "core/WholeDefine.h"
#include "engine/core/Log.h"
#include "engine/json/JsonSerialize.h"
#include "engine/storage/PlayerPrefs.h"
#include "ui/AudioMgr.h"

namespace {

void ClickSound() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySE(SE::click_button);
}

void Wire(engine::ui::Button* button, auto* owner, auto member) {
    if (button) button->onClick.AddListener(owner, member);
}

void SizeFor(engine::ui::RectTransform* container, size_t rows, float height) {
    if (container) container->SetSizeDelta({0, height * static_cast<float>(rows)});
}

}  // namespace

// ---- the stage row ----

void EVW_StageSlot::Awake() {
    Wire(GetComponent<engine::ui::Button>(), this, &EVW_StageSlot::OnBtn);
}

void EVW_StageSlot::Init(int stageID, bool unreadable) {
    stageID_ = stageID;
    this->unreadable = unreadable;
    if (text_stage)
        text_stage->SetText("关卡" + std::to_string(stageID) +
                            (unreadable ? " " + EditVideoWindow::kUnreadable : ""));
}

void EVW_StageSlot::OnBtn() {
    ClickSound();
    // What does not read as records has nothing to list.
    if (unreadable || !window || !window->videoDataModal) return;
    window->videoDataModal->Show(stageID_);
}

// ---- the record row ----

void EVW_VideoDataSlot::Awake() {
    Wire(btn_seeData.Get(), this, &EVW_VideoDataSlot::OnBtn_SeeData);
    Wire(btn_delete.Get(), this, &EVW_VideoDataSlot::OnBtn_Delete);
}

void EVW_VideoDataSlot::Init(int stageID, int index) {
    this->stageID = stageID;
    this->index = index;
    if (text_name) text_name->SetText("视频" + std::to_string(index + 1));
}

void EVW_VideoDataSlot::OnBtn_SeeData() {
    ClickSound();
    const VideoData* video = window ? window->GetVideoData(stageID, index) : nullptr;
    if (video && window->seeDataModal) window->seeDataModal->Show(engine::ToJson(*video));
}

void EVW_VideoDataSlot::OnBtn_Delete() {
    ClickSound();
    EventMgr::Tigger(GameEvent::Edit_DeleteVideoData, WholeDefine::KeyValue(stageID, index));
}

// ---- the records of a stage ----

void EVW_VideoDataModal::Awake() {
    Wire(btn_close.Get(), this, &EVW_VideoDataModal::OnBtn_Close);
    Wire(btn_export.Get(), this, &EVW_VideoDataModal::OnBtn_Export);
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

void EVW_VideoDataModal::CreateSlot() {
    if (!window || !videoDataSlotPrefab || !container) return;
    const std::vector<VideoData>& list = window->GetVideoDataList(stageID);
    for (size_t i = 0; i < list.size(); ++i) {
        engine::GameObject* go = engine::Instantiate(videoDataSlotPrefab.Get(), container.Get());
        go->SetActive(true);
        auto* slot = go->GetComponent<EVW_VideoDataSlot>();
        if (!slot) continue;
        slot->Init(list[i].StageID, static_cast<int>(i));
        slotList.emplace_back(slot);
    }
    SizeFor(container.Get(), slotList.size(), kRowHeight);
}

void EVW_VideoDataModal::OnBtn_Close() {
    ClickSound();
    Hide(true, kFadeTime);
}

void EVW_VideoDataModal::OnBtn_Export() {
    ClickSound();
    if (window && window->seeDataModal)
        window->seeDataModal->Show(engine::PlayerPrefs::GetString(EditVideoWindow::Key(stageID)));
}

void EVW_VideoDataModal::OnDeleteVideoData(const std::any&) {
    // The rows go with the modal, so that no row keeps a position the deletion moved.
    Hide(true, kFadeTime);
}

// ---- the text modal ----

void EVW_SeeDataModal::Awake() {
    Wire(btn_close.Get(), this, &EVW_SeeDataModal::OnBtn_Close);
}

void EVW_SeeDataModal::Show(const std::string& info) {
    Show(true, kFadeTime);
    if (input) input->SetText(info);
}

void EVW_SeeDataModal::OnBtn_Close() {
    ClickSound();
    Hide(true, kFadeTime);
}

// ---- the list window ----

void EditVideoWindow::Awake() {
    Wire(btn_close.Get(), this, &EditVideoWindow::OnBtn_Close);
}

void EditVideoWindow::OnEnable() {
    EventMgr::Add(GameEvent::Edit_DeleteVideoData, this, &EditVideoWindow::OnDeleteVideoData);
    for (int id = kFirstStage; id <= kLastStage; ++id) {
        const std::string key = Key(id);
        if (!engine::PlayerPrefs::HasKey(key)) continue;
        auto read = engine::TryFromJson<std::vector<VideoData>>(engine::PlayerPrefs::GetString(key));
        const bool unreadable = !read.value;
        if (unreadable)
            engine::Log::Errorf(
                "EditVideoWindow: {} does not read as replays; it is listed and left as it is", key);
        else
            videoDataDict[id] = std::move(*read.value);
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

const std::vector<VideoData>& EditVideoWindow::GetVideoDataList(int stageID) const {
    static const std::vector<VideoData> none;
    auto it = videoDataDict.find(stageID);
    return it == videoDataDict.end() ? none : it->second;
}

const VideoData* EditVideoWindow::GetVideoData(int stageID, int index) const {
    const std::vector<VideoData>& list = GetVideoDataList(stageID);
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

void EditVideoWindow::OnBtn_Close() {
    ClickSound();
    Hide(true, kFadeTime);
}

void EditVideoWindow::OnDeleteVideoData(const std::any& argument) {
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
        stageSlotList.erase(row);
    }
    ResizeContainer();
}

void EditVideoWindow::ResizeContainer() {
    SizeFor(container.Get(), stageSlotList.size(), kRowHeight);
}
