/*
 * Builds the camera positions, switches between them and ties their field of view to the time
 * scale. Place fills two lists in the same order: cvcList, which OnSetTimeScale walks to tween the
 * lenses, and the resource manager's list, which OpenCameraItem walks to choose the active
 * position. The time-scale handler is subscribed in OnEnable and removed in OnDisable, and
 * oldTimeScale carries the last scale over as the start of the next tween.
 */
#include "match/aids/VirtualCameraViewCtl.h"

#include "core/EventMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "ui/ResMgr.h"

void VirtualCameraViewCtl::Awake() {
    oldTimeScale = engine::Time::timeScale();
}

void VirtualCameraViewCtl::OnEnable() {
    EventMgr::Add(GameEvent::SetTimeScale, this, &VirtualCameraViewCtl::OnSetTimeScale);
}

void VirtualCameraViewCtl::OnDisable() {
    EventMgr::Remove(GameEvent::SetTimeScale, this, &VirtualCameraViewCtl::OnSetTimeScale);
}

void VirtualCameraViewCtl::OnSetTimeScale(const std::any& payload) {
    // The pointer form of any_cast gives null unless the payload holds exactly a float, so a
    // double or int is ignored.
    const float* value = std::any_cast<float>(&payload);
    if (!value) return;
    for (const auto& camera : cvcList) {
        if (!camera) continue;
        engine::Ref<engine::kit::VirtualCamera> lens = camera;
        // Shared by both lambdas, so the tweened value outlives this call, and each camera has its
        // own.
        auto current = std::make_shared<float>(oldTimeScale);
        const float add = addValue, rate = rateValue;
        engine::Tweens::To<float>([current] { return *current; },
                                  [current, lens, add, rate](float v) {
                                      *current = v;
                                      // With the default values, scale 1 gives 50 + 10 * 1 = 60
                                      // and scale 0.5 gives 55.
                                      if (lens) lens->fieldOfView = add + rate * v;
                                  },
                                  *value, kLensTime)
            ->SetEase(engine::Ease::Linear);
    }
    // Updated after the loop, so that every camera's tween starts from the previous scale.
    oldTimeScale = *value;
}

void VirtualCameraViewCtl::OpenCameraItem(int index) {
    ResMgr* res = ResMgr::Instance();
    if (!res) return;
    // An index outside the list matches no entry and turns every position off.
    for (size_t i = 0; i < res->vitrualCameraList.size(); ++i)
        if (res->vitrualCameraList[i]) res->vitrualCameraList[i]->SetActive(static_cast<int>(i) == index);
}

void VirtualCameraViewCtl::Place(ResMgr& resources, const std::vector<engine::Vector3>& points) {
    ResMgr* res = &resources;
    engine::GameObject* view = engine::GameObject::Create("VirtualCamera");
    view->transform()->SetParent(res->transform(), false);
    auto* ctl = view->AddComponent<VirtualCameraViewCtl>();
    res->vitrualCameraList.clear();
    for (size_t i = 0; i < points.size(); ++i) {
        engine::GameObject* item = engine::GameObject::Create("CM vcam" + std::to_string(i + 1));
        item->transform()->SetParent(view->transform(), false);
        item->transform()->SetPosition(points[i]);
        item->transform()->LookAt(engine::Vector3::zero);
        auto* camera = item->AddComponent<engine::kit::VirtualCamera>();
        item->AddComponent<VirtualCameraCtl>()->cvc = camera;
        ctl->cvcList.emplace_back(camera);
        item->SetActive(i == 0);
        res->vitrualCameraList.emplace_back(item);
    }
    view->SetActive(false);
    res->VirtualCamera = view;
}
