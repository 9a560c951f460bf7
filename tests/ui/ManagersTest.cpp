/*
 * Exercises the shell's camera, sound and effect managers through their events and direct calls,
 * then reads the outcome from the scene and from the records of the silent audio system. Several
 * tests replace shared state, such as the clock, the user's settings or the match hook, before
 * they act. Frames are run where a manager has to start, a music load has to finish or an effect
 * has to play out, so a check placed before those frames sees the earlier state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "core/EventMgr.h"
#include "core/Tools.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/render/Screen.h"
#include "script/LuaTools.h"
#include "support/TempDataFolder.h"
#include "ui/AudioMgr.h"
#include "ui/AudioScriptExports.h"
#include "ui/EffectMgr.h"
#include "ui/ResMgr.h"
#include "ui/TextEffect.h"
#include "ui/UITools.h"

using namespace shelltest;

namespace {

class ManagersTest : public ShellTest {
  protected:
    // The clock is shared by the whole process, so a time set in one test must not reach the next.
    ~ManagersTest() override { Clock::Reset(); }

    static std::vector<AudioRecord> OneShots(std::string_view clip = {}) {
        return AudioSystem::Current().silent()->Find(AudioEventKind::Play, clip);
    }
    // Keeps the plays whose source is named "AudioMgr". OneShots has no such filter, so it tells
    // effects from music by the clip name alone.
    static std::vector<AudioRecord> MusicPlays(std::string_view clip = {}) {
        std::vector<AudioRecord> plays;
        for (const AudioRecord& r : AudioSystem::Current().silent()->Find(AudioEventKind::Play, clip))
            if (r.source == "AudioMgr") plays.push_back(r);
        return plays;
    }
};

TEST_F(ManagersTest, TableCamerasKeepTheTableWidthOnTallerScreens) {
    struct Case {
        int width, height;
        float size;
    };
    // The size grows with height over width. 1080x1920 gives 22, and 1080x2340 gives 22 * 2340 /
    // 1920 = 26.8. 720x1280 has the shape of the first and so the same size, whatever its pixel
    // count.
    for (const Case& c : {Case{1080, 1920, 22.0f}, Case{1080, 2340, 26.8f}, Case{720, 1280, 22.0f}}) {
        Screen::SetResolution(c.width, c.height);
        EXPECT_NEAR(ResMgr::TableCameraSize(), c.size, 0.05f) << c.width << "x" << c.height;
        // The sizes are set whenever the manager is enabled.
        shell.resMgr->SetEnabled(false);
        shell.resMgr->SetEnabled(true);
        for (Camera* camera : {shell.resMgr->MainCamera.Get(), shell.resMgr->CameraBall.Get(),
                               shell.resMgr->CameraCue.Get()}) {
            EXPECT_TRUE(camera->orthographic);
            EXPECT_NEAR(camera->orthographicSize, c.size, 0.05f);
        }
    }
}

// No stage is loaded here: the manager follows the two events alone, so raising them by hand is
// enough to switch both cameras.
TEST_F(ManagersTest, BallAndCueCamerasAreOnOnlyWhileAStageIsLoaded) {
    ResMgr& res = *ResMgr::Instance();
    EXPECT_FALSE(res.go_camera_ball->activeSelf());
    EventMgr::Tigger(GameEvent::StageLoadComplete);
    EXPECT_TRUE(res.go_camera_ball->activeSelf());
    EXPECT_TRUE(res.go_camera_cue->activeSelf());
    EventMgr::Tigger(GameEvent::ClearStage);
    EXPECT_FALSE(res.go_camera_ball->activeSelf());
    EXPECT_FALSE(res.go_camera_cue->activeSelf());
    // A disabled manager no longer listens.
    res.SetEnabled(false);
    EventMgr::Tigger(GameEvent::StageLoadComplete);
    EXPECT_FALSE(res.go_camera_ball->activeSelf());
}

// The clock is set by hand, so the gaps are exact. A gap of 3 ms is already long enough, and the
// sound dropped at 2 ms does not start the wait again, or the one at 3 ms would be dropped too.
TEST_F(ManagersTest, CollisionSoundsCloserThanThreeMillisecondsAreDropped) {
    Clock::Set(DateTime(2024, 5, 1, 12, 0, 0));
    AudioMgr& audio = *AudioMgr::Instance();
    audio.PlaySE(SE::collide_03);
    Clock::Advance(TimeSpan::FromMilliseconds(1));
    // Other sounds are never throttled.
    audio.PlaySE(SE::hit_01);
    Clock::Advance(TimeSpan::FromMilliseconds(1));
    audio.PlaySE(SE::collide_03);  // 2 ms after the first: dropped
    Clock::Advance(TimeSpan::FromMilliseconds(1));
    audio.PlaySE(SE::collide_05);  // 3 ms: played
    audio.PlaySE(SE::hit_01);
    EXPECT_EQ(OneShots("collide_03").size(), 1u);
    EXPECT_EQ(OneShots("collide_05").size(), 1u);
    EXPECT_EQ(OneShots("hit_01").size(), 2u);

    // A clock set back does not silence collisions until it catches up.
    Clock::Advance(TimeSpan::FromHours(-1));
    // The elapsed time is now about minus one hour. That is less than 3 ms, so a plain comparison
    // would drop this sound.
    audio.PlaySE(SE::collide_01);
    EXPECT_EQ(OneShots("collide_01").size(), 1u);
}

TEST_F(ManagersTest, SoundEffectsPlayAtTheSoundVolume) {
    auto settings = std::make_shared<UserData>();
    settings->VolumeSE = 0.25f;
    settings->VolumeBGM = 0.5f;
    UserDataMgr::SetUserData(settings);
    // A manager woken later takes over, and reads the saved settings when it starts.
    GameObject* go = GameObject::Create("AudioMgr");
    auto* source = go->AddComponent<AudioSource>();
    AudioMgr& audio = *go->AddComponent<AudioMgr>();
    // The source is assigned before the first frame, because the manager's start passes the saved
    // music volume on to it.
    audio.bgmSource = source;
    // The new manager is the instance as soon as it is added, while the volumes are read only in
    // the frame that follows.
    EXPECT_EQ(AudioMgr::Instance(), &audio);
    Frame();
    EXPECT_FLOAT_EQ(audio.VolumeSE(), 0.25f);
    EXPECT_FLOAT_EQ(audio.bgmSource->volume(), 0.5f);
    audio.PlaySE(SE::click_button);
    auto plays = OneShots("click_button");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.25f);
    EXPECT_EQ(audio.seClipDict.count("click_button"), 1u);
}

// Every sound effect's clip is there once the manager has started; playing one uses the clip kept.
TEST_F(ManagersTest, SoundEffectClipsAreLoadedWhenTheManagerStarts) {
    GameObject* go = GameObject::Create("AudioMgr");
    AudioMgr& audio = *go->AddComponent<AudioMgr>();
    EXPECT_TRUE(audio.seClipDict.empty());
    Frame();
    // The expected number is the enum value of inpocket_07, so a sound effect added after it has
    // to be taken into account here.
    ASSERT_EQ(audio.seClipDict.size(), static_cast<size_t>(SE::inpocket_07));
    const auto kept = audio.seClipDict.at("inpocket_07");
    audio.PlaySE(SE::inpocket_07);
    ASSERT_EQ(OneShots("inpocket_07").size(), 1u);
    // The clip is still the same one and the dictionary has not grown, so playing loaded nothing
    // anew.
    EXPECT_EQ(audio.seClipDict.at("inpocket_07"), kept);
    EXPECT_EQ(audio.seClipDict.size(), static_cast<size_t>(SE::inpocket_07));
}

// A request is ignored only if its music is both the current one and playing. Music not yet cached
// needs frames to load, while cached music starts within the call, which is why some checks run
// frames first and others do not.
TEST_F(ManagersTest, MusicIsNotRestartedWhilePlayingAndTheOldMusicPlaysUntilTheNewHasLoaded) {
    AudioMgr& audio = *AudioMgr::Instance();
    audio.PlayBGM(BGM::bgm_lobby);
    EXPECT_EQ(audio.ThisBGM, BGM::bgm_lobby);
    Frames(2);
    ASSERT_EQ(MusicPlays("bgm_lobby").size(), 1u);
    EXPECT_TRUE(audio.bgmSource->isPlaying());
    EXPECT_TRUE(audio.bgmSource->loop());

    audio.PlayBGM(BGM::bgm_lobby);
    Frames(2);
    EXPECT_EQ(MusicPlays("bgm_lobby").size(), 1u);

    // Stopped, the same music starts again from the beginning.
    audio.StopBGM();
    EXPECT_FALSE(audio.bgmSource->isPlaying());
    // Stopping keeps the current music's name, so a repeated request has to look at whether it is
    // playing as well, or it would be ignored.
    EXPECT_EQ(audio.ThisBGM, BGM::bgm_lobby);
    audio.PlayBGM(BGM::bgm_lobby);
    EXPECT_EQ(MusicPlays("bgm_lobby").size(), 2u);

    // Music not loaded yet: the lobby music goes on until the shop music is there.
    audio.PlayBGM(BGM::Shop);
    EXPECT_EQ(audio.bgmSource->clip->name(), "bgm_lobby");
    EXPECT_TRUE(audio.bgmSource->isPlaying());
    Frames(2);
    EXPECT_EQ(audio.bgmSource->clip->name(), "Shop");
    EXPECT_EQ(MusicPlays("Shop").size(), 1u);
    // Back to cached music: at once.
    audio.PlayBGM(BGM::bgm_lobby);
    EXPECT_EQ(audio.bgmSource->clip->name(), "bgm_lobby");
}

// The shop music is loaded and played first, then the in-game music. The second shop load finds
// its clip cached and does nothing, so the in-game music stays although the shop music was asked
// for last.
TEST_F(ManagersTest, AMusicLoadThatFindsItsMusicCachedMeanwhileDoesNothing) {
    AudioMgr& audio = *AudioMgr::Instance();
    // Two loads of the shop music in flight, the in-game music asked for between them.
    audio.PlayBGM(BGM::Shop);
    audio.PlayBGM(BGM::bgm_ingame);
    audio.PlayBGM(BGM::Shop);
    Frames(3);
    EXPECT_EQ(MusicPlays("Shop").size(), 1u);
    EXPECT_EQ(MusicPlays("bgm_ingame").size(), 1u);
    EXPECT_EQ(audio.bgmSource->clip->name(), "bgm_ingame");
}

TEST_F(ManagersTest, TheScriptsPlaySoundsAndMusicThroughTheAudioManager) {
    test::TempDataFolder folder;  // the shipped scripts' wallet writes here
    // The exports must be registered before the script below runs, as it uses the AudioMgr and SE
    // names.
    RegisterAudioScriptExports();
    AudioMgr& audio = *AudioMgr::Instance();
    LuaTools::Instance().DoString(R"(
        local audio = AudioMgr.Instance
        audio:PlaySE(SE.click_button)
        audio:PlayBGM('bgm_ingame')
        audio.VolumeSE = 0.5
        playingBefore = audio.bgmSource.isPlaying
    )");
    // The effect is recorded within the script call, whereas the music asked for by name needs the
    // two frames below to load.
    EXPECT_EQ(OneShots("click_button").size(), 1u);
    EXPECT_FLOAT_EQ(audio.VolumeSE(), 0.5f);
    Frames(2);
    EXPECT_EQ(MusicPlays("bgm_ingame").size(), 1u);
    auto eval = [](const std::string& chunk) { return LuaTools::Instance().luaEnv->DoString(chunk).at(0); };
    EXPECT_EQ(eval("return AudioMgr.Instance.ThisBGM").As<int>(), static_cast<int>(BGM::bgm_ingame));
    EXPECT_TRUE(eval("return AudioMgr.Instance.bgmSource.isPlaying").As<bool>());
    EXPECT_FLOAT_EQ(eval("return AudioMgr.Instance.VolumeBGM").As<float>(), audio.VolumeBGM());
    LuaTools::Instance().DoString("AudioMgr.Instance:StopBGM()");
    EXPECT_FALSE(audio.bgmSource->isPlaying());
    // Scripts can read ThisBGM but not set it: the assignment raises an error, and music is
    // changed through PlayBGM.
    EXPECT_THROW(LuaTools::Instance().DoString("AudioMgr.Instance.ThisBGM = BGM.Shop"), std::exception);
    SingletonBaseRegistry::ResetAll();  // the scripts' environment goes before the data folder
}

TEST_F(ManagersTest, GlassBreaksWhenTheDiceCountReachesTheNextBreakCount) {
    auto player = std::make_shared<PlayerData>();
    player->NowDiceCount = 9;
    player->NextBreakCount = 10;
    UserDataMgr::SetPlayerData(player);
    // References into the player data, so each check below reads the value as it stands after the
    // latest event.
    const int& dice = player->NowDiceCount;
    const int& nextBreak = player->NextBreakCount;
    Transform* effects = shell.effectMgr->uiEffectContainer.Get();

    EventMgr::Tigger(GameEvent::Animation_GlassBroken);
    // The count before the event decides: 9 is below 10, so the count only rises to 10 and no
    // glass appears. The next event finds 10, breaks the glass and goes on to 11.
    EXPECT_EQ(dice, 10);
    EXPECT_EQ(nextBreak, 10);
    EXPECT_EQ(effects->childCount(), 0);

    EventMgr::Tigger(GameEvent::Animation_GlassBroken);
    EXPECT_EQ(dice, 11);
    // The next break count varies from run to run, so a range is checked: 17 to 23 lies 7 to 13
    // above the old value of 10.
    EXPECT_GE(nextBreak, 17);
    EXPECT_LE(nextBreak, 23);
    ASSERT_EQ(effects->childCount(), 1);
    GameObject* glass = effects->GetChild(0)->gameObject();
    EXPECT_EQ(glass->name(), "break(Clone)");
    EXPECT_EQ(glass->transform()->localPosition(), (Vector3{265, 149, 0}));
}

TEST_F(ManagersTest, FloatingTextRisesAndIsGoneAfterTwoPointTwoSeconds) {
    Ref<TextEffect> effect = shell.effectMgr->CreateTextEffect("+100", Color::yellow, Vector3{10, 20, 0});
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->transform()->parent(), shell.effectMgr->textEffectContainer.Get());
    EXPECT_EQ(effect->text->text(), "+100");
    // The text starts fully transparent but already in its colour, so only alpha changes as it
    // fades in.
    EXPECT_FLOAT_EQ(effect->text->color().a, 0);
    EXPECT_FLOAT_EQ(effect->text->color().r, Color::yellow.r);
    const float startY = RectOf(effect->gameObject())->anchoredPosition().y;

    Seconds(1.05);
    EXPECT_NEAR(effect->text->color().a, 1, 1e-3);
    Seconds(1.0);  // 2.05 s: risen, fading
    ASSERT_TRUE(effect);
    EXPECT_GT(RectOf(effect->gameObject())->anchoredPosition().y, startY + 25);
    EXPECT_LT(effect->text->color().a, 1);
    // Brings the total to 2.25 s, just past the effect's life. The reference then tests false
    // because the object has been destroyed.
    Seconds(0.2);
    EXPECT_FALSE(effect);
}

TEST_F(ManagersTest, ClickEffectAppearsUnderThePointerOnlyOutsideMatches) {
    Transform* effects = shell.effectMgr->uiEffectContainer.Get();
    InputInjector::Tap({540, 960});
    Frames(2);
    ASSERT_EQ(effects->childCount(), 1);
    Vector2 at = RectOf(effects->GetChild(0)->gameObject())->anchoredPosition();
    // The tap at (540, 960) is the middle of a 1080x1920 screen, and that is the origin of the
    // container's anchored positions.
    EXPECT_NEAR(at.x, 0, 0.5f);
    EXPECT_NEAR(at.y, 0, 0.5f);
    Seconds(1);
    EXPECT_EQ(effects->childCount(), 0);

    // The hook is replaced to report a match under way, after which the same tap creates no
    // effect.
    ShellLinks::matchNotStarted = [] { return false; };
    InputInjector::Tap({540, 960});
    Frames(2);
    EXPECT_EQ(effects->childCount(), 0);
}

// The table point goes through the table camera to the screen and from there to an anchored
// position, so a known screen point gives the expected result.
TEST_F(ManagersTest, UIElementFollowsAPointOfTheTable) {
    GameObject* marker = ui::CreateUIObject("Marker", shell.effectMgr->uiEffectContainer.Get());
    Camera* table = shell.resMgr->MainCamera.Get();
    // The point the table camera sees at the screen's centre, and one a quarter screen up.
    const Vector3 centre = table->ScreenToWorldPoint({540, 960, 50});
    const Vector3 higher = table->ScreenToWorldPoint({540, 1440, 50});

    UITools::UIFollowWorldPoint(RectOf(marker), centre);
    EXPECT_NEAR(RectOf(marker)->anchoredPosition().x, 0, 0.5f);
    EXPECT_NEAR(RectOf(marker)->anchoredPosition().y, 0, 0.5f);
    // The world point's depth must not carry over: the element stays in the plane of the UI.
    EXPECT_FLOAT_EQ(RectOf(marker)->anchoredPosition3D().z, 0);

    UITools::UIFollowWorldPoint(RectOf(marker), higher);
    EXPECT_NEAR(RectOf(marker)->anchoredPosition().x, 0, 0.5f);
    // 1440 is 480 pixels above the centre at 960, a quarter of the 1920 high screen, and the
    // anchored position moves by the same amount.
    EXPECT_NEAR(RectOf(marker)->anchoredPosition().y, 480, 0.5f);
}

}  // namespace
