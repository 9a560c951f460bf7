/*
 * Moves a customer along a route, one decision per frame in Update. The flags choose the branch:
 * isAway comes first, then isSetValue must be set, and isPoint separates plain points from stop
 * records. For stop records, isStart tells whether the current stop has yet to begin (StartStop)
 * or is under way (EndStop), and CurrentTime counts down between the two. When a route ends, its
 * flags are settled before the callbacks run, so that a callback can hand over the next route
 * without having it overwritten.
 */
#include "towns/management/CustomerController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "script/LuaTools.h"

using engine::Vector3;

void CustomerController::FindParts() {
    if (!ai) ai = GetComponent<engine::kit::PathAgent>();
    if (!customerAnimator) customerAnimator = GetComponentInChildren<engine::Animator>();
}

void CustomerController::RandomSpeed() {
    if (!ai) return;
    // The upper bound is left out.
    float speed = engine::Random::Range(minSpeed, maxSpeed);
    // A draw equal to maxSpeed becomes minSpeed; with both set to the same value, the speed is
    // simply that value.
    if (speed >= maxSpeed) speed = minSpeed;
    ai->speed = speed;
}

// Stopping only pauses the agent, so a destination set during a stop is still there when it may
// move again.
void CustomerController::MayMove(bool may) {
    if (ai) ai->isStopped = !may;
}

void CustomerController::Animate(int value) {
    if (!customerAnimator) return;
    customerAnimator->SetInteger(kAnimation, value);
    customerAnimator->SetTrigger(kTrigger);
}

void CustomerController::Call(const std::function<void()>& callback) {
    if (!callback) return;
    // Run from a copy: the callback may assign Finished anew, which would destroy the function
    // while it is still running.
    auto copy = callback;
    copy();
}

void CustomerController::CallReachTargetOnce() {
    // Taken out and cleared before the call, so a ReachTarget that the callback sets for the next
    // leg survives.
    auto once = std::move(ReachTarget);
    ReachTarget = nullptr;
    if (once) once();
}

void CustomerController::SetTargetPosition(const std::vector<Vector3>& points) {
    isAway = false;
    FindParts();
    // With points A, B, C the customer heads for A and the queue keeps B, C. An empty list drops
    // the old queue and leaves the rest of the route state as it was.
    queue.assign(points.begin(), points.end());
    if (queue.empty()) return;
    isSetValue = true;
    nextPos = queue.front();
    queue.pop_front();
    // Sent to the first point: the route would stand still otherwise.
    if (ai) ai->SetDestination(nextPos);
    RandomSpeed();
    isFinished = false;
    isPoint = true;
}

void CustomerController::SetTargetData(const std::vector<CustomerControllerData>& datas, bool isBack) {
    FindParts();
    customerControllerDatas.assign(datas.begin(), datas.end());
    if (isBack) std::reverse(customerControllerDatas.begin(), customerControllerDatas.end());
    if (customerControllerDatas.empty()) return;
    isPoint = false;
    isSetValue = true;
    isFinished = false;
    CustomerControllerData first = customerControllerDatas.front();
    customerControllerDatas.pop_front();
    // The customer is placed on the first record at once, so the next Update finds it arrived and
    // begins that stop, once any CurrentTime left has run out. The same place becomes startPos,
    // where Away sends it back.
    transform()->SetLocalPosition(first.target);
    nextData = first;
    startPos = first.target;
    // The first record is the current stop, so that the route starts there.
    currentData = first;
    isStart = true;
    RandomSpeed();
}

void CustomerController::SetInteractionData(const std::vector<CustomerControllerData>& datas) {
    // Remembered once, before any stop can move the customer under a container; EndStop and Away
    // put it back under this parent.
    if (!defaultParent) defaultParent = transform()->parent();
    FindParts();
    // The records are walked from last to first: A, B, C starts at C, then goes to B and A. Unlike
    // SetTargetData, this leaves startPos alone.
    customerControllerDatas.assign(datas.rbegin(), datas.rend());
    if (customerControllerDatas.empty()) return;
    isPoint = false;
    isSetValue = true;
    isFinished = false;
    isStart = true;
    currentData = customerControllerDatas.front();
    customerControllerDatas.pop_front();
    transform()->SetLocalPosition(currentData->target);
    RandomSpeed();
    isAway = false;
}

void CustomerController::StopCustomer() {
    MayMove(false);
}

void CustomerController::Away() {
    // An Interaction stop under way is cut short rather than the route dropped: with CurrentTime
    // at 0, the next Update goes to EndStop, which moves on to the next record or finishes.
    // ReachTarget is already cleared by then, so it isn't called twice.
    if (currentData && currentData->mode == CustomerControllerPosMode::Interaction && !isStart) {
        CurrentTime = 0;
        CallReachTargetOnce();
        transform()->SetParent(defaultParent.Get(), true);
        transform()->SetLocalPosition(currentData->target);
        if (!customerControllerDatas.empty() && ai)
            ai->SetDestination(customerControllerDatas.front().target);
    } else {
        // In the other cases the remaining route is ignored: Update then only watches for startPos
        // and calls Finished there.
        isAway = true;
        if (currentData && currentData->mode == CustomerControllerPosMode::InteractionByMode)
            Animate(kWalking);
        if (ai) ai->SetDestination(startPos);
    }
    MayMove(true);
}

void CustomerController::Update() {
    const Vector3 here = transform()->localPosition();
    if (isAway) {
        if (Vector3::Distance(here, startPos) < hole) {
            isFinished = true;
            isAway = false;
            isSetValue = false;
            MayMove(true);
            Call(Finished);
        }
        return;
    }
    if (!isSetValue) return;
    if (isPoint) {
        // With hole at 2, a distance of 1.9 counts as arrived and 2 does not. The wide radius lets
        // the customer turn to the next point without stopping on each one.
        if (Vector3::Distance(here, nextPos) >= hole) return;
        if (!queue.empty()) {
            nextPos = queue.front();
            queue.pop_front();
            if (ai) ai->SetDestination(nextPos);
            return;
        }
        // Cleared before the callback, which may set a new route that the next Update then
        // follows.
        isSetValue = false;
        isFinished = true;
        CallReachTargetOnce();
        LuaTools::Instance().CheckCustomerFinished(customerName);
        return;
    }
    if (!currentData) return;
    // Counts the stay down; the frame that reaches zero still returns, so the stop ends in the
    // next Update at the earliest.
    if (CurrentTime > 0) {
        CurrentTime -= engine::Time::deltaTime();
        return;
    }
    const CustomerControllerPosMode mode = currentData->mode;
    const bool interaction = mode == CustomerControllerPosMode::Interaction;
    // Interaction stops need the closer finalHole (0.2 by default against 2), and isFinalHole asks
    // for it at every stop.
    const float arrival =
        isFinalHole || interaction || mode == CustomerControllerPosMode::InteractionByMode ? finalHole : hole;
    // An Interaction stop under way holds the customer at its container, away from the target.
    const bool arrived = Vector3::Distance(here, currentData->target) < arrival;
    if (!arrived && !(interaction && !isStart)) return;
    if (isStart)
        StartStop();
    else
        EndStop();
}

void CustomerController::StartStop() {
    const CustomerControllerData& stop = *currentData;
    CurrentTime = stop.time;
    switch (stop.mode) {
        case CustomerControllerPosMode::Wait:
            Animate(0);
            break;
        case CustomerControllerPosMode::Interaction:
            if (!defaultParent) defaultParent = transform()->parent();
            // Parented without keeping the world place, then zeroed, so the customer takes exactly
            // the container's position and rotation.
            transform()->SetParent(stop.transformContainer.Get(), false);
            transform()->SetLocalPosition(Vector3::zero);
            transform()->SetLocalRotation(engine::Quaternion::identity);
            MayMove(false);
            Animate(stop.interactionAnimatorValue);
            break;
        case CustomerControllerPosMode::InteractionByMode:
            // Turns the customer to face world left, whatever way it came from.
            transform()->LookAt(transform()->position() + Vector3::left);
            Animate(stop.interactionAnimatorValue);
            break;
        default:
            break;
    }
    isStart = false;
    // The way to the next stop is set now, but the agent is held by the line below until EndStop
    // lets it go.
    if (!customerControllerDatas.empty() && ai) ai->SetDestination(customerControllerDatas.front().target);
    MayMove(false);
}

void CustomerController::EndStop() {
    // After the last record the customer is not moved back from here: the return comes before the
    // reparenting below, and Finished takes over.
    if (customerControllerDatas.empty()) {
        isSetValue = false;
        isFinished = true;
        MayMove(true);
        Call(Finished);
        return;
    }
    if (currentData->mode == CustomerControllerPosMode::Interaction) {
        CallReachTargetOnce();
        // Back under the old parent before the local position is set, since target is measured in
        // that parent's space.
        transform()->SetParent(defaultParent.Get(), true);
        transform()->SetLocalPosition(currentData->target);
    }
    Animate(kWalking);
    MayMove(true);
    isSetTraget = true;
    // The record becomes current only after the old one's target has been used above; isStart then
    // makes Update wait for arrival there.
    currentData = customerControllerDatas.front();
    customerControllerDatas.pop_front();
    isStart = true;
}
