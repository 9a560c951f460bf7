#pragma once
// The match as the game plays it, headless: a fresh data folder and engine, every template of the
// game, the configuration tables and the saved state loaded as start-up loads them, and the main
// scene "01_Main" with its match controller on "Game". Frames last 1/60 s; physics runs at the
// engine's configured fixed step. The event bus is recorded from the start of the fixture.
//
//   class ShotTest : public test::HeadlessMatch {};
//   TEST_F(ShotTest, AMissCostsALife) {
//       PutStages(StageType::Normal, {MakeStage(9001, StageType::Normal, {{0, -5, 0}, {1, 5, 3}})});
//       ASSERT_TRUE(StartStage(StageType::Normal, 9001));   // through GameCtl::StartGame, built
//       Shoot({0, 0, 1}, 40);                                // the real slider and strike
//       ASSERT_TRUE(WaitFor(GameEvent::PowerEnd));
//       EXPECT_EQ(Count(GameEvent::HitBallAnError), 1);
//   }
//
// The match panel is the game's own (UIMgr.GamePanel), with the power slider under its
// "CommonFrame".
//
// StartStage passes node "30" unless told otherwise: beyond the auto-aim of early nodes (below 21)
// and the first node's tutorial gate on weak shots.
//
// Stages come from the shipped files or from fixture stages that PutStages writes as the type's
// saved stage file, which the stage loader merges over the shipped ones (use new ids, 9001 up).
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameEvent.h"
#include "engine/core/math/Math.h"
#include "match/GameCtl.h"
#include "support/GameFixture.h"
#include "support/TempDataFolder.h"
#include "table/cue/PowerSlotCtl.h"

namespace test {

class HeadlessMatch : public GameTest {
  protected:
    // One raised event: seconds since the last StartStage (since the fixture began before one).
    struct Entry {
        double time;
        GameEvent event;
        std::any payload;
    };

    HeadlessMatch();
    ~HeadlessMatch() override;

    // The end of the game's run and a second start on the same data folder: the preferences saved
    // and read back, a new engine, every singleton fresh, start-up's loading and the main scene again.
    void Restart();
    // The same after a kill: nothing of the run is saved any more (the rename hook of AtomicFile, which
    // a test uses to stop writes as a kill would, is removed first) and the second start reads what
    // reached the disk.
    void RestartAfterKill();

    // A ball of a fixture stage: its number and place on the table.
    struct FixtureBall {
        int number;
        float x;
        float z;
        bool potted = false;
    };

    // A straight pot: from the cue ball's spot towards the right top pocket's mouth, with the object
    // ball 2.5 further on.
    static inline const engine::Vector3 kPotAim = engine::Vector3(4.3f, 0, 4.1f).normalized();
    static inline const engine::Vector3 kPotCueSpot{10, 0, 2.7f};
    static inline const engine::Vector3 kPotBall = kPotCueSpot + kPotAim * 2.5f;
    // A split: the cue ball from kSplitCueSpot along kSplitAim at power 70 parts two touching balls,
    // one into the top pocket, the other into the right top.
    static inline const engine::Vector3 kSplitCueSpot{2.1556f, 0, -5.4317f};
    static inline const engine::Vector3 kSplitAim{0.29825f, 0, 0.95449f};
    static inline const engine::Vector3 kSplitFirst{2.3840f, 0, -3.0243f};
    static inline const engine::Vector3 kSplitSecond{3.3386f, 0, -3.3226f};

    GameCtl& Game() const;

    // A stage record on table 1; ball ids count from 0 in list order.
    static std::shared_ptr<::Stage> MakeStage(int stageID, StageType type,
                                              const std::vector<FixtureBall>& balls);
    // Writes the type's saved stage file with these stages.
    void PutStages(StageType type, const std::vector<std::shared_ptr<::Stage>>& stages);
    // GameCtl::StartGame as a map node calls it, then frames until StageLoadComplete; false when the
    // start is refused or nothing is built within a second. Clears the timeline first.
    bool StartStage(StageType type, int stageID, const std::string& nodeID = "30",
                    GameCtl::ResultCallback onResult = nullptr, std::any args = {}, int reporterType = 0);
    // The same with the stage record in hand (a resumed constellation table).
    bool StartStage(std::shared_ptr<::Stage> stage, const std::string& nodeID = "30",
                    GameCtl::ResultCallback onResult = nullptr);
    // Aims the cue (a direction on the table plane; the hit point is the spin offset), presses the
    // power slider, sets it to power (0..100), lets a frame pass and releases it: the slider's own
    // pointer handlers, as the event system calls them, strike and raise Power.
    void Shoot(const engine::Vector3& direction, float power, const engine::Vector2& hitPoint = {});
    // The power slider under the match panel.
    PowerSlotCtl* Slider() const;
    // With a free ball on: presses the cue ball's handle, drags the touch to the screen point of that
    // place on the table (through the main camera) and releases it, as a finger does. False when no
    // free ball is on.
    bool DragFreeBall(const engine::Vector3& to);
    // Raises RegretBall as the match panel's button does: back to the turn before the last shot.
    void Regret();
    // The texts of the toasts on screen.
    std::vector<std::string> Toasts() const;
    // Frames until event has been raised once more than before the call; false after maxSeconds.
    bool WaitFor(GameEvent event, double maxSeconds = 30);
    // Frames until done() holds (tested before each frame); false after maxSeconds.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 30);
    void RunSeconds(double seconds);

    // Seconds since the last StartStage.
    double Now() const;
    const std::vector<Entry>& Timeline() const { return timeline; }
    // When the event was raised the nth time (from 0) since the last StartStage.
    std::optional<double> TimeOf(GameEvent event, int nth = 0) const;
    int Count(GameEvent event) const;
    int PlayerHP() const;

    // Shot outcomes without the physics, for rules that judge what a shot did. The ball of that
    // number in the match's ball list, or null.
    BallCtlBase* BallNumbered(int number) const;
    // What a pocket and the collector below it do to a ball, without the drop: the pocket's event
    // (MainBallIntoBag or TargetBallIntoBag, with no pocket) and the record marked potted, the ball
    // put below the cloth.
    void PotBall(int number);
    // The cue ball's first contact with that ball, as the cue ball reports it.
    void TouchFirst(int number);

    TempDataFolder folder;

  private:
    void Launch();
    void Relaunch(bool saveFirst);
    double ClockNow() const;

    std::vector<Entry> timeline;
    double startTime = 0;
};

}  // namespace test
