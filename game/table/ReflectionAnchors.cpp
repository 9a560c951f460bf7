/*
 * Start fetches one anchor, through the subclass's FromResMgr or by its scene path, and hands it
 * to every renderer in meshList.
 */
#include "table/ReflectionAnchors.h"

#include "engine/core/GameObject.h"
#include "ui/ResMgr.h"

void AddReflectionBase::Start() {
    engine::Transform* anchor = nullptr;
    // An existing ResMgr settles the choice: if its field is null, the scene is not searched.
    if (const ResMgr* res = ResMgr::Instance()) {
        anchor = FromResMgr(*res);
    } else if (engine::GameObject* found = engine::GameObject::Find(ScenePath())) {
        anchor = found->transform();
    }
    // A null anchor is assigned too, replacing what the renderer had.
    for (const auto& renderer : meshList)
        if (renderer) renderer->probeAnchor = anchor;
}

engine::Transform* AddReflectionBall::FromResMgr(const ResMgr& res) const {
    return res.reflectionBall.Get();
}

engine::Transform* AddReflectionCorner::FromResMgr(const ResMgr& res) const {
    return res.reflectionCorner.Get();
}

engine::Transform* AddReflectionCue::FromResMgr(const ResMgr& res) const {
    return res.reflectionCue.Get();
}

engine::Transform* AddReflectionGoldBall::FromResMgr(const ResMgr& res) const {
    return res.reflectionGoldBall.Get();
}

engine::Transform* AddReflectionTable::FromResMgr(const ResMgr& res) const {
    return res.reflectionTable.Get();
}
