/*
 * Plays clips through audio sources on a backend that records events, and moves time on by hand
 * with Frame and Frames. A test sets up a source, lets some frames pass, then compares the
 * source's own state (playing, position) with the events recorded for a clip name. Clip lengths
 * are chosen so that playback ends, or does not, within a known number of frames. The second
 * fixture extends the first: it writes small files below a temporary resource root and loads them
 * as clips, so that lengths come from file headers rather than from the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/res/Resources.h"
#include "engine/storage/Files.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

using namespace engine;

namespace {

// MakeSource and Mixer are the two ends of each playback test: one gives the source to act on, the
// other the records it leaves behind.
class Audio : public test::EngineTest {
  protected:
    // The object is switched off before the component is added, because a source on an active
    // object would wake at once, before clip and playOnAwake are set. Switching it on at the end
    // wakes it with both in place. The GameObject owns the returned source, so the pointer is good
    // until that object is destroyed.
    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip = nullptr, bool playOnAwake = false) {
        GameObject* go = GameObject::Create("speaker");
        go->SetActive(false);
        auto* s = go->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        s->playOnAwake = playOnAwake;
        go->SetActive(true);
        return s;
    }
    SilentAudioBackend& Mixer() { return *AudioSystem::Current().silent(); }

    // Half a second long, which is five frames of 0.1 s at normal pitch; the frame counts in the
    // tests rest on this.
    std::shared_ptr<AudioClip> hit = AudioClip::Create("hit_01", 0.5f);
};

// A one-shot's recorded volume is the source's volume times the scale passed in: 0.8 * 0.5 = 0.4,
// and 0.8 when no scale is given. PlayClipAtPoint makes a temporary object of its own, so it is
// recorded as a plain Play under that object's name.
TEST_F(Audio, OneShotsAreRecordedWithTheirVolume) {
    AudioSource* source = MakeSource();
    source->SetVolume(0.8f);
    source->PlayOneShot(hit, 0.5f);
    source->PlayOneShot(hit);
    AudioSource::PlayClipAtPoint(AudioClip::Create("click_button", 0.2f), Vector3::zero, 0.7f);

    auto shots = Mixer().Find(AudioEventKind::PlayOneShot, "hit_01");
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_FLOAT_EQ(shots[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(shots[1].volume, 0.8f);
    EXPECT_EQ(shots[0].source, "speaker");
    auto clicks = Mixer().Find(AudioEventKind::Play, "click_button");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_FLOAT_EQ(clicks[0].volume, 0.7f);
    EXPECT_EQ(clicks[0].source, "One shot audio");

    EXPECT_TRUE(source->isPlaying());  // one-shots count as playing
    ASSERT_NE(GameObject::Find("One shot audio"), nullptr);
    // 0.3 s outlasts the 0.2 s click but not the 0.5 s hits; the next three frames bring the total
    // to 0.6 s, which ends those too.
    Frames(3, 0.1);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);  // removed when its clip ended
    Frames(3, 0.1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Mixer().Find(AudioEventKind::End, "hit_01").size(), 2u);
}

// With a time scale of 0 scaled time stands still, so any progress must come from unscaled time.
TEST_F(Audio, PlaybackRunsOnUnscaledTimeAndEndsAtTheClipsLength) {
    AudioSource* source = MakeSource(hit);
    Time::SetTimeScale(0);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Frames(2, 0.1);
    EXPECT_NEAR(source->time(), 0.2f, 1e-5f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Frames(2, 0.1);
    source->Play();  // resumes where it was paused
    EXPECT_NEAR(source->time(), 0.2f, 1e-5f);
    // Position 0.2 leaves 0.3 s of the clip. At pitch 2 two frames cover 2 * 0.1 * 2 = 0.4 s, so
    // the clip ends and the position goes back to 0.
    source->SetPitch(2);
    Frames(2, 0.1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);

    // Exactly four events: the second Play call on a paused source is recorded as Resume, not as
    // another Play.
    const auto& r = Mixer().records();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].kind, AudioEventKind::Play);
    EXPECT_EQ(r[1].kind, AudioEventKind::Pause);
    EXPECT_EQ(r[2].kind, AudioEventKind::Resume);
    EXPECT_EQ(r[3].kind, AudioEventKind::End);
    EXPECT_EQ(r[3].clip, "hit_01");
}

// 25 frames make 2.5 s, so a 1 s loop has gone round twice and stands at 0.5. Wrapping adds no
// further Play record: the two found come from the two Play calls, 2.5 s apart.
TEST_F(Audio, LoopingMusicPlaysOnAndStopsWhenTold) {
    AudioSource* music = MakeSource(AudioClip::Create("bgm_lobby", 1.0f));
    music->SetLoop(true);
    music->Play();
    Frames(25, 0.1);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 0.5f, 1e-4f);
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    music->Play();  // from the start again
    EXPECT_EQ(music->time(), 0.0f);
    auto plays = Mixer().Find(AudioEventKind::Play, "bgm_lobby");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_NEAR(plays[1].time - plays[0].time, 2.5, 1e-4);
    EXPECT_EQ(Mixer().Find(AudioEventKind::Stop, "bgm_lobby").size(), 1u);
}

// Three plays come from waking, switching the object on again and enabling the component again.
// Three stops come from switching the object off, disabling the component and destroying the
// object. The refused Play leaves a warning but no record.
TEST_F(Audio, PlayOnAwakeDisablingAndDestroying) {
    AudioSource* source = MakeSource(AudioClip::Create("stir", 5.0f), true);
    EXPECT_TRUE(source->isPlaying());
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->gameObject()->SetActive(true);  // plays again
    EXPECT_TRUE(source->isPlaying());
    test::LogCapture log;
    source->SetEnabled(false);
    source->Play();  // refused while disabled
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    source->SetEnabled(true);
    DestroyImmediate(source->gameObject());
    EXPECT_EQ(AudioSystem::Current().VoiceCount(), 0);
    EXPECT_EQ(Mixer().Find(AudioEventKind::Play, "stir").size(), 3u);
    EXPECT_EQ(Mixer().Find(AudioEventKind::Stop, "stir").size(), 3u);
}

// A held source still reports that it is playing, though its position stays put. Ten frames would
// be 1 s, twice the clip's length, so without the hold it would have ended. The record keeps the
// 0.6 asked for although the source is muted.
TEST_F(Audio, ListenerPauseHoldsEverySourceAndMutingKeepsTheAskedVolume) {
    AudioSource* source = MakeSource(hit);
    source->SetMute(true);
    source->SetVolume(0.6f);
    source->Play();
    AudioListener::SetVolume(0.5f);
    AudioListener::SetPause(true);
    Frames(10, 0.1);
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_TRUE(source->isPlaying());
    AudioListener::SetPause(false);
    Frame(0.1);
    EXPECT_NEAR(source->time(), 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(Mixer().records().front().volume, 0.6f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
}

class AudioFiles : public Audio {
  protected:
    void SetUp() override { Resources::SetRoot(root); }
    // TearDown runs before the fixture's members are destroyed, so the root is reset while the
    // folder still exists.
    void TearDown() override { Resources::SetRoot({}); }
    // Returns void because ASSERT_TRUE needs that; a failed write leaves Put but does not by
    // itself end the calling test.
    void Put(const std::string& relative, const std::string& bytes) {
        std::filesystem::create_directories((root / relative).parent_path());
        ASSERT_TRUE(Files::WriteAllText(root / relative, bytes));
    }
    // Gives the lowest byte first, as WAV and Ogg headers store their numbers: Le(22050, 4) is 22
    // 56 00 00 in hex. At most 4 bytes may be asked for, since a larger shift of a 32-bit value is
    // undefined.
    static std::string Le(uint32_t v, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return out;
    }

    test::TempDataFolder folder;
    // Initialised from folder, so it must stay declared after it.
    std::filesystem::path root = folder.Path() / "assets";
};

TEST_F(AudioFiles, ClipsLoadTheirLengthFromTheFileOrAreSilentWhenMissing) {
    AudioSystem::Current();  // registers the clip loader
    // WAV: 22.05 kHz stereo 16-bit, 1.5 s of data (the header is all that is read).
    Put("Audio/SE/win.wav", "RIFF" + Le(36 + 132300, 4) + "WAVE" + "fmt " + Le(16, 4) + Le(1, 2) + Le(2, 2) +
                                Le(22050, 4) + Le(88200, 4) + Le(4, 2) + Le(16, 2) + "data" + Le(132300, 4));
    // Ogg Vorbis: the identification header gives 48 kHz mono, the last page 96000 samples.
    Put("Audio/BGM/Shop.ogg", "OggS" + std::string(24, '\0') + "\x01vorbis" + Le(0, 4) + "\x01" +
                                  Le(48000, 4) + std::string(40, '\0') + "OggS" + std::string(2, '\0') +
                                  Le(96000, 4) + Le(0, 4) + std::string(10, '\0'));
    // MP3: MPEG-1 layer III frames at 128 kbit/s in 16000 bytes: one second.
    Put("Audio/SE/coin.mp3", std::string("\xFF\xFB\x90\x64", 4) + std::string(15996, '\0'));

    // The path is given without its extension, and the clip is named after the last part. Its
    // length is data size over byte rate: 132300 / 88200 = 1.5 s.
    auto win = Resources::Load<AudioClip>("Audio/SE/win");
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->name(), "win");
    EXPECT_FLOAT_EQ(win->length(), 1.5f);
    EXPECT_EQ(win->frequency(), 22050);
    EXPECT_TRUE(win->hasAudioData());
    auto shop = Resources::Load<AudioClip>("Audio/BGM/Shop");
    ASSERT_NE(shop, nullptr);
    // Last sample position over sample rate: 96000 / 48000 = 2 s.
    EXPECT_FLOAT_EQ(shop->length(), 2.0f);
    EXPECT_EQ(shop->channels(), 1);
    auto coin = Resources::Load<AudioClip>("Audio/SE/coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_FLOAT_EQ(coin->length(), 1.0f);

    test::LogCapture log;
    // A missing file gives a usable clip of length 0 and logs nothing, so callers need no null
    // check for it. A file that exists but cannot be parsed gives null and one error.
    auto missing = Resources::Load<AudioClip>("Audio/SE/click_button");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->name(), "click_button");
    EXPECT_FALSE(missing->hasAudioData());
    EXPECT_EQ(missing->length(), 0.0f);
    EXPECT_TRUE(log.lines.empty());

    Put("Audio/SE/broken.wav", "not a wave");
    EXPECT_EQ(Resources::Load<AudioClip>("Audio/SE/broken"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
