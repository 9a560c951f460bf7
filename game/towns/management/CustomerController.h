#pragma once
// A walking customer of the management scene, moved by a path agent. The scripts give it a route:
// plain points (it walks on from each once within `hole` of it, then tells ReachTarget and the
// scripts' "CheckFinished"), or stop records (it waits, stands at a container or turns, for each
// record's time, then walks to the next; Finished when the last is over), or sends it away back to
// its start.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Math.h"
#include "engine/kit/PathAgent.h"

enum class CustomerControllerPosMode {
    GoNext = 0,
    Wait = 1,
    Destory = 2,
    Interaction = 3,
    Slide = 4,
    InteractionByMode = 5
};

// One stop of a route, filled by the scripts.
struct CustomerControllerData {
    engine::Vector3 target;
    CustomerControllerPosMode mode = CustomerControllerPosMode::GoNext;
    float time = 0;  // seconds to stay
    // Where the customer stands during an Interaction stop.
    engine::Ref<engine::Transform> transformContainer;
    int interactionAnimatorValue = 0;
};

class CustomerController : public engine::Behaviour {
  public:
    static inline const std::string kAnimation = "CustomerAnimation";
    static inline const std::string kTrigger = "Trigger";
    static constexpr int kWalking = 1;

    engine::Ref<engine::kit::PathAgent> ai;
    engine::Ref<engine::Animator> customerAnimator;
    std::deque<engine::Vector3> queue;
    engine::Vector3 nextPos;
    float hole = 2;
    float finalHole = 0.2f;
    bool isSetValue = false;
    float minSpeed = 2.5f;
    float maxSpeed = 3.5f;
    bool isPoint = true;
    std::function<void()> ReachTarget;
    std::function<void()> Finished;
    std::string customerName;
    bool isFinished = true;
    bool isStart = true;
    std::deque<CustomerControllerData> customerControllerDatas;
    float CurrentTime = 0;
    std::optional<CustomerControllerData> nextData;
    std::optional<CustomerControllerData> currentData;
    bool isSetTraget = true;
    bool isFinalHole = false;
    engine::Ref<engine::Transform> defaultParent;
    bool isAway = false;
    engine::Vector3 startPos;

    void SetTargetPosition(const std::vector<engine::Vector3>& points);
    void SetTargetData(const std::vector<CustomerControllerData>& datas, bool isBack);
    void SetInteractionData(const std::vector<CustomerControllerData>& datas);
    void StopCustomer();
    void Away();

    void Update() override;

  private:
    void FindParts();
    void RandomSpeed();
    void MayMove(bool may);
    void Animate(int value);
    void CallReachTargetOnce();
    void Call(const std::function<void()>& callback);
    void StartStop();
    void EndStop();
};
