/*
 * AddReflectionBase holds the list and the binding step, while each subclass only names its anchor
 * twice: as a ResMgr field and as a scene path. A new kind of object needs just a subclass with
 * both overrides.
 */
#pragma once
// Bind renderers to the shared reflection probes when they start: the anchors ResMgr holds, or,
// without a ResMgr, the scene objects under "Reflection/".
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

class ResMgr;

class AddReflectionBase : public engine::Behaviour {
  public:
    // Start reads this list, so a renderer added afterwards gets no anchor from here. Empty
    // entries are allowed.
    std::vector<engine::Ref<engine::Renderer>> meshList;

    void Start() override;

  protected:
    // Called only when a ResMgr exists. A null result is final, as Start does not go on to
    // ScenePath.
    virtual engine::Transform* FromResMgr(const ResMgr& res) const = 0;
    // Used only without a ResMgr; the text has to match the names of the scene objects.
    virtual const char* ScenePath() const = 0;
};

class AddReflectionBall : public AddReflectionBase {
  protected:
    engine::Transform* FromResMgr(const ResMgr& res) const override;
    const char* ScenePath() const override { return "Reflection/Reflection ball"; }
};

class AddReflectionCorner : public AddReflectionBase {
  protected:
    engine::Transform* FromResMgr(const ResMgr& res) const override;
    const char* ScenePath() const override { return "Reflection/Reflection corner"; }
};

class AddReflectionCue : public AddReflectionBase {
  protected:
    engine::Transform* FromResMgr(const ResMgr& res) const override;
    const char* ScenePath() const override { return "Reflection/Reflection Cue"; }
};

class AddReflectionGoldBall : public AddReflectionBase {
  protected:
    engine::Transform* FromResMgr(const ResMgr& res) const override;
    const char* ScenePath() const override { return "Reflection/Reflection GoldBall"; }
};

class AddReflectionTable : public AddReflectionBase {
  protected:
    engine::Transform* FromResMgr(const ResMgr& res) const override;
    const char* ScenePath() const override { return "Reflection/Reflection table"; }
};
