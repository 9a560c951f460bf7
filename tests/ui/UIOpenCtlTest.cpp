// A control revealed by the unlock list: hidden until its type is unlocked, shown by the unlock
// while it is hidden, deaf to other types.
#include <gtest/gtest.h>

#include <memory>

#include "data/PlayerData.h"
#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"
#include "support/GameFixture.h"
#include "ui/UIOpenCtl.h"

namespace {

class UIOpenCtlTest : public test::GameTest {};

TEST_F(UIOpenCtlTest, TheControlFollowsTheUnlockListAlsoWhileHidden) {
    UserDataMgr::SetPlayerData(std::make_shared<PlayerData>());
    engine::GameObject* control = engine::GameObject::Create("Telescope");
    auto* open = control->AddComponent<UIOpenCtl>();
    open->uiType = UIType::Telescope;
    open->UpdateUI();
    EXPECT_FALSE(control->activeSelf());

    UserDataMgr::AddOpenUI(UIType::Point);
    EXPECT_FALSE(control->activeSelf());
    UserDataMgr::AddOpenUI(UIType::Telescope);
    EXPECT_TRUE(control->activeSelf());
    // Enabled again later, it looks at the list again.
    control->SetActive(false);
    control->SetActive(true);
    EXPECT_TRUE(control->activeSelf());
}

}  // namespace
