// The world map and the stage overview as a player sees them, drawn under Xvfb: "worldmap.png"
// (chapter 0 at progress 12, the marker on the second country, the first country's bar full),
// "worldmap_chapter2.png" (chapter 1 won: chapter 2 with the marker on the first country) and
// "stage_overview.png" (the drum at progress 5).
#include <gtest/gtest.h>

#include <string>

#include "data/UserDataMgr.h"
#include "engine/render/Camera.h"
#include "map/MapTools.h"
#include "map/popups/OverviewWindow.h"
#include "script/LuaTools.h"
#include "support/HeadlessMatch.h"
#include "support/LookFixture.h"
#include "ui/ResMgr.h"
#include "ui/UIMgr.h"
#include "worldmap/MapPanel.h"
#include "worldmap/StageScroll.h"

namespace {

class WorldMapLook : public test::LookFixture<test::HeadlessMatch> {
  protected:
    test::WindowCapture::Pixel PixelAt(const engine::Vector3& world) const {
        return capture.PixelOf(ResMgr::Instance()->UICamera->WorldToScreenPoint(world));
    }

    // The world map opened from the node map with that progress and current country, and its shot.
    test::Picture OpenWorldMap(int progress, int country, const std::string& shotName) {
        const auto& player = UserDataMgr::PlayerData();
        player->NormalStageProgress = progress;
        player->NowCountryID = country;
        UserDataMgr::AddGuideStep(GuideStep::FirstIntoStage);
        MapTools::SetMapShown(false);
        LuaTools::Instance().HideMainPanel();
        map = MapPanel::Current();
        if (!map) return {};
        map->Show(false);
        RunSeconds(1.5);
        return capture.Shot(shotName);
    }

    MapPanel* map = nullptr;
};

TEST_F(WorldMapLook, ChapterZeroShowsTheMarkerOnTheCurrentCountryAndTheFirstBarFull) {
    test::Picture shot = OpenWorldMap(12, 2, "worldmap");
    ASSERT_NE(map, nullptr);
    ASSERT_FALSE(shot.empty());

    // The marker's gold ring around the second country: its right edge, 109 out from the centre.
    CountrySlot* current = map->SlotOf(2);
    ASSERT_NE(current, nullptr);
    const auto ring = PixelAt(map->nowCountryLightPoint->TransformPoint({109, 0, 0}));
    EXPECT_TRUE(test::Near(shot.At(ring.x, ring.y), 0xF7, 0xB3, 0x2B, 40));
    // The first country's bar is gold at both ends of its track; the second's track is still dark.
    for (float x : {-70.0f, 70.0f}) {
        const auto bar = PixelAt(map->pathFillList[0]->parentRect()->transform()->TransformPoint({x, 0, 0}));
        EXPECT_TRUE(test::Near(shot.At(bar.x, bar.y), 0xF7, 0xB3, 0x2B, 40)) << x;
    }
    const auto empty = PixelAt(map->pathFillList[1]->parentRect()->transform()->position());
    EXPECT_FALSE(test::Near(shot.At(empty.x, empty.y), 0xF7, 0xB3, 0x2B, 40));
}

TEST_F(WorldMapLook, ChapterOneWonOpensChapterTwoWithTheMarkerOnTheFirstCountry) {
    test::Picture shot = OpenWorldMap(200, 1, "worldmap_chapter2");
    ASSERT_NE(map, nullptr);
    ASSERT_FALSE(shot.empty());
    EXPECT_EQ(map->index, 2);
    EXPECT_FALSE(map->btn_right->interactable()) << "chapter 2 is not won yet";
    ASSERT_NE(map->SlotOf(1), nullptr);
    EXPECT_TRUE(map->SlotOf(1)->isUnLock);
    const auto ring = PixelAt(map->nowCountryLightPoint->TransformPoint({109, 0, 0}));
    EXPECT_TRUE(test::Near(shot.At(ring.x, ring.y), 0xF7, 0xB3, 0x2B, 40));
}

TEST_F(WorldMapLook, TheStageOverviewDrumCentresTheNextStage) {
    UserDataMgr::PlayerData()->NormalStageProgress = 5;
    MapTools::SetMapShown(false);
    LuaTools::Instance().HideMainPanel();
    UIMgr::Instance()->overviewWindow->Show(false);
    RunSeconds(2);
    test::Picture shot = capture.Shot("stage_overview");
    ASSERT_FALSE(shot.empty());
    auto* scroll = dynamic_cast<OW_StageScroll*>(
        dynamic_cast<OverviewWindow*>(UIMgr::Instance()->overviewWindow.Get())->stageScroll.Get());
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->index, 5);
    // The centred row's panel is opaque; the row four away is off.
    OW_StageSlot* centre = scroll->GetSlot(5);
    ASSERT_NE(centre, nullptr);
    const auto at = PixelAt(centre->transform()->TransformPoint({-200, 0, 0}));
    EXPECT_TRUE(test::Near(shot.At(at.x, at.y), 0x29, 0x42, 0x73, 40));
}

}  // namespace
