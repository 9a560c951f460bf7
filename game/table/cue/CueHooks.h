#pragma once
// What the cue and the power slider ask of floors above the table: the match panel shows the hit
// point on its markers, and the tutorial says whether its control guide has been passed. The panel
// and the tutorial install their answers when they are built; until then the markers are not moved
// and the control guide counts as passed (no tutorial gate on the slider).
#include <functional>
#include <utility>

#include "core/SingletonBase.h"

class CueHooks {
  public:
    using RedPoint = std::function<void(float x, float y)>;
    using GuidePassed = std::function<bool()>;

    // Tests start afresh through the singletons' reset.
    static void InstallSetRedPoint(RedPoint hook) {
        RedPointHook() = std::move(hook);
        SingletonBaseRegistry::Register([] { RedPointHook() = nullptr; });
    }
    static void InstallIsControlGuidePassed(GuidePassed hook) {
        GuideHook() = std::move(hook);
        SingletonBaseRegistry::Register([] { GuideHook() = nullptr; });
    }

    static void SetRedPoint(float x, float y) {
        if (RedPointHook()) RedPointHook()(x, y);
    }
    static bool IsControlGuidePassed() { return GuideHook() ? GuideHook()() : true; }
    static bool HasSetRedPoint() { return static_cast<bool>(RedPointHook()); }
    static bool HasIsControlGuidePassed() { return static_cast<bool>(GuideHook()); }

  private:
    static RedPoint& RedPointHook() {
        static RedPoint hook;
        return hook;
    }
    static GuidePassed& GuideHook() {
        static GuidePassed hook;
        return hook;
    }
};
