/*
 * Registers a template builder, loads the template through both Resources and Templates, and
 * instantiates it. The builder runs once and its object is kept outside the scene, asleep, so that
 * only copies wake up and can be found.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/res/Resources.h"
#include "engine/res/Templates.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Woken : public Behaviour {
  public:
    Ref<GameObject> label;
    int awakes = 0;
    void Awake() override { ++awakes; }
};

class TemplatesTest : public test::EngineTest {
  protected:
    // Runs before the base fixture is torn down, so no template or builder is left over for the
    // next test.
    ~TemplatesTest() override { Templates::Clear(); }
};

TEST_F(TemplatesTest, ATemplateIsBuiltOnceOutsideTheSceneAndCopiesWakeWithInternalReferences) {
    int builds = 0;
    Templates::Register("GameWindow/Sample", [&] {
        ++builds;
        GameObject* root = GameObject::Create("Sample");
        GameObject* label = GameObject::Create("Label");
        label->transform()->SetParent(root->transform());
        root->AddComponent<Woken>()->label = label;
        return root;
    });
    // The shared pointer is gone after this line; the object lives on because the template store
    // keeps it.
    GameObject* prefab = Resources::Load<GameObject>("GameWindow/Sample").get();
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab->scene(), nullptr);
    EXPECT_EQ(prefab->GetComponent<Woken>()->awakes, 0);
    EXPECT_EQ(Templates::Load("GameWindow/Sample"), prefab);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(GameObject::Find("Sample"), nullptr);

    GameObject* copy = Instantiate(prefab);
    EXPECT_EQ(copy->name(), "Sample(Clone)");
    auto* woken = copy->GetComponent<Woken>();
    EXPECT_EQ(woken->awakes, 1);
    // The reference in the copy points to the copy's own label, not to the one in the template.
    EXPECT_TRUE(woken->label == copy->transform()->Find("Label")->gameObject());

    EXPECT_EQ(Resources::Load<GameObject>("GameWindow/Missing"), nullptr);
}

}  // namespace
