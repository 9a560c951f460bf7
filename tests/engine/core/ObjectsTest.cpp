/*
 * Checks how objects and components are copied, found, placed and notified, and how a scene is
 * loaded over several frames. Most tests build a small tree by hand and compare pointers, so they
 * tell the right object from another of the same name or type. Link carries references for the
 * copy and lookup tests, the small structs below it give component lookups awkward class layouts,
 * and Listener receives events. The fixture adds nothing to the engine set up by its base.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Holds one reference to an object, one to a component and one plain value, so a copy can be
// checked for all three kinds of field.
class Link : public Behaviour {
  public:
    Ref<GameObject> target;
    Ref<Link> peer;
    int value = 0;
};

class Objects : public test::EngineTest {};

// The template is detached, yet its copy lands in the active scene. References to objects or
// components inside the template's tree are moved to their counterparts in the copy, while the one
// to outside still points to the same object.
TEST_F(Objects, InstantiateCopiesTheTreeAndPointsInternalReferencesIntoTheCopy) {
    GameObject* outside = GameObject::Create("outside");
    GameObject* root = GameObject::CreateDetached("Root");
    root->SetTag("Ball");
    root->SetLayer(9);
    GameObject* child = GameObject::CreateDetached("Child");
    child->transform()->SetParent(root->transform());
    child->transform()->SetLocalPosition({1, 2, 3});
    auto* rootLink = root->AddComponent<Link>();
    auto* childLink = child->AddComponent<Link>();
    rootLink->target = child;
    rootLink->peer = childLink;
    rootLink->value = 7;
    childLink->target = outside;

    GameObject* copy = Instantiate(root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Root(Clone)");
    EXPECT_EQ(copy->tag(), "Ball");
    EXPECT_EQ(copy->layer(), 9);
    Transform* copiedChild = copy->transform()->Find("Child");
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_EQ(copiedChild->localPosition(), Vector3(1, 2, 3));
    auto* copiedLink = copy->GetComponent<Link>();
    EXPECT_EQ(copiedLink->value, 7);
    EXPECT_TRUE(copiedLink->target == copiedChild->gameObject());
    EXPECT_TRUE(copiedLink->peer == copiedChild->GetComponent<Link>());
    EXPECT_TRUE(copiedChild->GetComponent<Link>()->target == outside);
    EXPECT_EQ(copy->scene(), &SceneManager::GetActiveScene());

    // Copying a component copies its whole object and returns the matching component on the new
    // one.
    Link* linkCopy = Instantiate(rootLink);
    EXPECT_EQ(linkCopy->gameObject()->name(), "Root(Clone)");

    // An inactive child stays inactive in the copy.
    child->SetActive(false);
    GameObject* second = Instantiate(root);
    GameObject* secondChild = second->transform()->Find("Child")->gameObject();
    EXPECT_FALSE(secondChild->activeSelf());
    EXPECT_FALSE(secondChild->activeInHierarchy());
    EXPECT_TRUE(second->activeInHierarchy());
}

// Panel is attached before the shallow Target, so a depth-first search would meet the deep one
// first; breadth first finds the direct child. Searches from GameObject skip inactive objects,
// whereas Transform::Find does not.
TEST_F(Objects, LookupsByPathNameTagAndBreadthFirst) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel");
    panel->transform()->SetParent(canvas->transform());
    GameObject* deep = GameObject::Create("Target");
    deep->transform()->SetParent(panel->transform());
    GameObject* shallow = GameObject::Create("Target");
    shallow->transform()->SetParent(canvas->transform());
    shallow->SetTag("Edge");

    EXPECT_EQ(GameObject::Find("Canvas/Panel/Target"), deep);
    EXPECT_EQ(GameObject::Find("/Canvas/Panel"), panel);
    EXPECT_EQ(canvas->transform()->FindInDescendants("Target"), shallow->transform());
    EXPECT_EQ(GameObject::FindWithTag("Edge"), shallow);
    shallow->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Edge"), nullptr);
    EXPECT_EQ(canvas->transform()->Find("Target"), shallow->transform());  // inactive children too
    // The shallow Target is off by now, which leaves the deep one as the match.
    EXPECT_EQ(GameObject::Find("Target"), deep);

    auto* link = deep->AddComponent<Link>();
    EXPECT_EQ(canvas->GetComponentInChildren<Link>(), link);
    // Switching the panel off makes deep inactive through its parent, so its Link is found just
    // when inactive objects are included.
    panel->SetActive(false);
    EXPECT_EQ(canvas->GetComponentInChildren<Link>(), nullptr);
    EXPECT_EQ(canvas->GetComponentInChildren<Link>(true), link);
    // The search upwards starts at the object itself, not at its parent.
    EXPECT_EQ(deep->GetComponentInParent<Transform>(true), deep->transform());
}

// A turn of 90 degrees about Y carries local +Z to world +X, so the child stands at 10 + 1 = 11.
// Passing false to SetParent keeps local values and true keeps the world position, which is why
// the local position becomes 11 once the parent is gone.
TEST_F(Objects, WorldTransformsFollowTheParent) {
    GameObject* parent = GameObject::Create("p");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject* child = GameObject::Create("c");
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({0, 0, 1});
    EXPECT_EQ(child->transform()->position(), Vector3(11, 0, 0));
    EXPECT_EQ(child->transform()->InverseTransformPoint({11, 0, 0}), Vector3::zero);
    child->transform()->SetParent(nullptr, true);
    EXPECT_EQ(child->transform()->position(), Vector3(11, 0, 0));
    EXPECT_EQ(child->transform()->localPosition(), Vector3(11, 0, 0));
}

// Component lookups remember each concrete class's answer: classes that share a base but not an
// interface, an interface reached through two levels, a virtual base, and a class without the part
// all keep getting their own answers.
struct Role {
    virtual ~Role() = default;
    // A pointer converted with the wrong offset would be unlikely to read 7 here.
    int role = 7;
};
struct Shared {
    virtual ~Shared() = default;
};
// Where a virtual base lies depends on the complete object, so its offset cannot be taken from
// Side alone.
struct Side : virtual Shared {};
struct Plain : Behaviour {};
// Role is the second base, so its address differs from that of the component.
struct Playing : Plain, Role {};
struct Deeper : Playing {
    int more = 0;
};
struct Both : Behaviour, Side, Role {};

TEST_F(Objects, LookupsByInterfaceAnswerPerConcreteClass) {
    GameObject* go = GameObject::Create("Parts");
    Component* plain = go->AddComponent<Plain>();
    auto* playing = go->AddComponent<Playing>();
    auto* deeper = go->AddComponent<Deeper>();
    auto* both = go->AddComponent<Both>();
    // The first round finds the answers, the second one reads them back.
    for (int round = 0; round < 2; ++round) {
        const std::vector<Role*> roles = go->GetComponents<Role>();
        ASSERT_EQ(roles.size(), 3u);
        EXPECT_EQ(roles[0], static_cast<Role*>(playing));
        EXPECT_EQ(roles[1], static_cast<Role*>(deeper));
        EXPECT_EQ(roles[2], static_cast<Role*>(both));
        for (Role* r : roles)
            EXPECT_EQ(r->role, 7);
        // The lack of a Role has to be remembered as well: both rounds must answer null.
        EXPECT_EQ(ComponentCast<Role>(plain), nullptr);
        EXPECT_EQ(go->GetComponent<Shared>(), static_cast<Shared*>(both));
        // Plain, Playing and Deeper count; Both derives from Behaviour directly.
        EXPECT_EQ(go->GetComponents<Plain>().size(), 3u);
        EXPECT_EQ(go->GetComponent<Deeper>(), deeper);
    }
}

// Adds up the values received, which equals the number of calls as long as the events are invoked
// with 1.
struct Listener : Behaviour {
    int calls = 0;
    void OnValue(int v) { calls += v; }
};

TEST_F(Objects, EventsCompareByOwnerAndMemberAndHoldOwnersWeakly) {
    Event<int> ev;
    auto* a = GameObject::Create("a")->AddComponent<Listener>();
    auto* b = GameObject::Create("b")->AddComponent<Listener>();
    ev.Add(a, &Listener::OnValue);
    ev.Add(a, &Listener::OnValue);
    ev.Add(b, &Listener::OnValue);
    ev.Invoke(1);
    EXPECT_EQ(a->calls, 2);
    // Removes one of a's two equal entries, not both: the next Invoke takes a from 2 to 3 and b
    // from 1 to 2.
    ev.Remove(a, &Listener::OnValue);
    ev.Invoke(1);
    EXPECT_EQ(a->calls, 3);
    EXPECT_EQ(b->calls, 2);

    DestroyImmediate(b->gameObject());
    ev.Invoke(1);  // b is gone: skipped and dropped
    EXPECT_EQ(ev.size(), 1u);

    // Handlers added during a dispatch run from the next dispatch on.
    Event<> chain;
    int later = 0;
    // Handlers without an owner are told apart by the name in their key.
    chain.Add({nullptr, "first"}, [&] { chain.Add({nullptr, "second"}, [&] { ++later; }); });
    chain.Invoke();
    EXPECT_EQ(later, 0);
    chain.Invoke();
    EXPECT_EQ(later, 1);

    // Handlers removed or cleared during a dispatch still run in it, and are gone from the next on;
    // a dispatch started inside a handler runs over the list as changed so far.
    Event<> shrinking;
    std::vector<std::string> ran;
    shrinking.Add({nullptr, "a"}, [&] {
        ran.push_back("a");
        shrinking.Remove({nullptr, "b"});
        // The size check lets just the first run start a nested dispatch; without it the handler
        // would call itself without end.
        if (ran.size() == 1) shrinking.Invoke();
    });
    shrinking.Add({nullptr, "b"}, [&] { ran.push_back("b"); });
    shrinking.Add({nullptr, "c"}, [&] {
        ran.push_back("c");
        shrinking.Clear();
    });
    shrinking.Invoke();
    // The outer dispatch runs a, which removes b and starts a nested one over a and c; c then
    // clears the list. Back outside, b and c still run, because that dispatch began with all
    // three.
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "a", "c", "b", "c"}));
    EXPECT_TRUE(shrinking.empty());
}

// Over three load frames progress climbs to 0.9 in steps of 0.3 and waits there. The scene builder
// runs in the first frame after activation is allowed, so built stays 0 until then.
TEST_F(Objects, AsyncSceneLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    int built = 0;
    runtime->RegisterScene("Main", [&] {
        ++built;
        GameObject::Create("MainRoot");
    });
    runtime->SetAsyncLoadFrames(3);
    auto op = SceneManager::LoadSceneAsync("Main");
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        Frame();
        progress.push_back(op->progress());
    }
    EXPECT_NEAR(progress[0], 0.3f, 1e-5);
    EXPECT_NEAR(progress[1], 0.6f, 1e-5);
    EXPECT_FLOAT_EQ(progress[2], 0.9f);
    EXPECT_FLOAT_EQ(progress[4], 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(built, 0);
    op->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(built, 1);
    EXPECT_NE(GameObject::Find("MainRoot"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
}

}  // namespace
