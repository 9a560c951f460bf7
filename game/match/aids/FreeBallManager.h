#pragma once
// The free ball ("ball in hand") of the match: on PO_UseFreeBall the cue ball becomes a drag handle
// (a FreeBall), with a tip, a bird on the ball and the HUD's corners covered; the next strike or an
// undo ends it (not during a replay). While the cue ball is held the cue and its aim line give way.
//
// Whoever grants a free ball raises PO_UseFreeBall: the player's wallet (UserDataMgr::UseFreeBall),
// the controller after a potted cue ball, or a duel's referee after a foul, which may also place the
// cue ball itself with PlaceCueBall (the composition takes the player's drag handle off when the
// computer holds the ball). A drag writes the cue ball's record when it is released, so an
// undo or a replay right after a placement starts from the new place.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Math.h"
#include "match/aids/FreeBall.h"

class FreeBallManager : public engine::Behaviour {
  public:
    static constexpr const char* kTipTemplate = "Prefabs/UIeffect/freeballTip";
    static constexpr const char* kBirdTemplate = "Prefabs/pocketEffect/bird";
    // Seconds the bird has to fly off once it has left the ball.
    static constexpr float kBirdLeaveTime = 1.5f;

    // The scene's free-ball manager, or null.
    static FreeBallManager* Instance() { return instance.Get(); }

    engine::Ref<engine::Transform> root;
    engine::Ref<FreeBall> component;
    bool flag = false;
    engine::Ref<engine::GameObject> bird;
    // The match panel's cover over its corners (GamePanel.topRightLeftBottomMask).
    engine::Ref<engine::GameObject> topRightLeftBottomMask;

    bool IsFreeBall() const { return isFreeBall; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Puts the cue ball there as a release of a drag would (held to the free-ball area, clear of
    // other balls and obstacles) and writes its record; false, the ball left where it is, when the
    // place is taken or there is no cue ball. For a side that places the ball itself.
    bool PlaceCueBall(const engine::Vector3& position);
    // Ends the free ball as a strike would.
    void EndFreeBall();
    // Takes the drag handle off the cue ball, the free ball staying on until the strike (a side that
    // places the ball itself holds it).
    void ReleaseHandle();

  private:
    void OnUseFreeBall(const std::any&);
    void OnEnd(const std::any&);
    void BeginFreeBall();
    void OnPress(EditorBall* sender);
    void OnRelease(EditorBall* sender);
    void ShowMask(bool shown);

    bool isFreeBall = false;
    engine::Ref<engine::GameObject> tip;
    static inline engine::Ref<FreeBallManager> instance;
};
