#include "ui/AudioMgr.h"

#include <algorithm>

#include "data/UserDataMgr.h"
#include "engine/core/Clock.h"
#include "engine/res/Resources.h"
#include "ui/ShellLinks.h"
#include "ui/SoundRecipes.h"

namespace {

constexpr std::string_view kSEFolder = "Audio/SE/";
constexpr std::string_view kBGMFolder = "Audio/BGM/";

}  // namespace

void AudioMgr::Awake() {
    instance_ = this;
    engine::RegisterAudioLoaders();
    RegisterSoundRecipes();
}

void AudioMgr::SetVolumeBGM(float volume) {
    volumeBGM_ = std::clamp(volume, 0.0f, 1.0f);
    if (bgmSource) bgmSource->SetVolume(volumeBGM_);
}

void AudioMgr::SetVolumeSE(float volume) {
    volumeSE_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMgr::Start() {
    // The saved settings are loaded by now: the loading scene or MainMgr's Awake loads them.
    const auto& settings = UserDataMgr::UserData();
    SetVolumeBGM(settings ? settings->VolumeBGM : 1.0f);
    SetVolumeSE(settings ? settings->VolumeSE : 1.0f);
    // Every sound effect's clip is looked up now, off the frames where they first play (a shot's first
    // collision or pot, and the same in each copy of the game the stage solver forks from this one).
    for (int i = static_cast<int>(SE::none) + 1; !SEName(static_cast<SE>(i)).empty(); ++i)
        SEClip(std::string(SEName(static_cast<SE>(i))));
}

std::shared_ptr<engine::AudioClip> AudioMgr::SEClip(const std::string& name) {
    if (auto it = seClipDict.find(name); it != seClipDict.end()) return it->second;
    // A clip that cannot be loaded is not kept: it is tried again the next time it is asked for.
    auto clip = engine::Resources::Load<engine::AudioClip>(std::string(kSEFolder) + name);
    if (clip) seClipDict[name] = clip;
    return clip;
}

void AudioMgr::PlaySE(SE se) {
    std::string name(SEName(se));
    if (se == SE::none || name.empty()) return;
    if (IsCollisionSound(se)) {
        const engine::DateTime now = engine::Clock::Now();
        const int64_t elapsed = (now - lastColliderTime).Ticks();
        // A clock set back counts as time passed, so that it cannot mute collisions until it catches up.
        if (elapsed >= 0 && elapsed < kCollisionGapTicks) return;
        lastColliderTime = now;
    }
    std::shared_ptr<engine::AudioClip> clip = SEClip(name);
    if (!clip) return;
    engine::AudioSource::PlayClipAtPoint(clip, engine::Vector3::zero, volumeSE_);
}

void AudioMgr::PlayBGM(BGM bgm) {
    if (bgm == ThisBGM) {
        if (bgmSource && !bgmSource->isPlaying()) bgmSource->Play();
        return;
    }
    ThisBGM = bgm;
    std::string name(BGMName(bgm));
    if (auto it = bgmClipDict.find(name); it != bgmClipDict.end()) {
        if (bgmSource) {
            bgmSource->clip = it->second;
            bgmSource->Play();
        }
        return;
    }
    StartCoroutine(LoadBGM(std::move(name)));
}

engine::Routine AudioMgr::LoadBGM(std::string name) {
    co_await engine::NextFrame();
    // Another load of the same music got there first.
    if (bgmClipDict.count(name)) co_return;
    auto clip = engine::Resources::Load<engine::AudioClip>(std::string(kBGMFolder) + name);
    bgmClipDict[name] = clip;
    if (bgmSource) {
        bgmSource->clip = clip;
        bgmSource->Play();
    }
}

void AudioMgr::StopBGM() {
    if (bgmSource && bgmSource->isPlaying()) bgmSource->Stop();
}
