#pragma once
// Plays sound effects by SE id as one-shots at the sound volume, and music by BGM id on the one
// music source. Ball-collision sounds closer than 3 ms to the last one are dropped. Also used by
// the scripts.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "ui/AudioIds.h"

class AudioMgr : public engine::Behaviour {
  public:
    // 3 ms in ticks of 100 ns.
    static constexpr int64_t kCollisionGapTicks = 30'000;

    // The AudioMgr woken last; null when none is alive.
    static AudioMgr* Instance() { return instance_.Get(); }

    // The one source that plays music (looping is its own setting).
    engine::Ref<engine::AudioSource> bgmSource;
    // The music asked for last.
    BGM ThisBGM = BGM::none;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> seClipDict;
    // A music clip that could not be loaded is kept as an empty entry.
    std::map<std::string, std::shared_ptr<engine::AudioClip>> bgmClipDict;
    // When the last collision sound played.
    engine::DateTime lastColliderTime = engine::DateTime::MinValue;

    float VolumeBGM() const { return volumeBGM_; }
    // Also sets the volume of bgmSource. Kept within 0 to 1.
    void SetVolumeBGM(float volume);
    float VolumeSE() const { return volumeSE_; }
    void SetVolumeSE(float volume);

    void PlaySE(SE se);
    // The same music again only restarts it when it has stopped; other music plays once its clip
    // is there (loaded in a later frame the first time; the old music goes on meanwhile).
    void PlayBGM(BGM bgm);
    // Stops the music; ThisBGM stays, so asking for it again starts it from the beginning.
    void StopBGM();

    void Awake() override;
    // Takes the volumes of the saved settings and loads every sound effect's clip.
    void Start() override;

  private:
    // The sound effect's clip, kept in seClipDict once loaded.
    std::shared_ptr<engine::AudioClip> SEClip(const std::string& name);
    engine::Routine LoadBGM(std::string name);

    float volumeBGM_ = 1;
    float volumeSE_ = 1;
    static inline engine::Ref<AudioMgr> instance_;
};
