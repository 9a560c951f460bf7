#pragma once
// The sounds of one Runtime: the voices of its audio sources, the listener's volume and pause, and
// the back end they go to (silent unless the program asks for SDL).
//
// Voices advance on unscaled time times their pitch at the start of each frame (FramePhase::Input);
// one that is not looping ends when it reaches its clip's length. Tests read what played from the
// silent back end:
//   auto plays = engine::AudioSystem::Current().silent()->Find(engine::AudioEventKind::PlayOneShot);
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeLocal.h"

namespace engine {

class AudioSource;

class AudioSystem {
  public:
    static constexpr FramePhase kPhase = FramePhase::Input;

    explicit AudioSystem(Runtime& runtime);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem& Current() { return RuntimeLocal<AudioSystem>::Get(); }
    static AudioSystem* Find() { return RuntimeLocal<AudioSystem>::Find(); }

    // Switches the back end; voices playing go on in the new one (from where they are).
    void UseBackend(std::unique_ptr<AudioBackend> backend);
    // Opens the SDL_mixer back end; false (logged, the silent one stays) when no device opens.
    // Only for a program with a window: tests never call this.
    bool UseSdlBackend();
    AudioBackend& backend() { return *backend_; }
    // The silent back end, or null when another one is in use.
    SilentAudioBackend* silent();

    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);
    bool listenerPaused() const { return listenerPaused_; }
    void SetListenerPaused(bool paused);

    // Voices, for AudioSource.
    int Start(AudioSource* source, std::shared_ptr<AudioClip> clip, float volumeScale, bool oneShot,
              float startTime, bool loop);
    void Stop(int voice);
    void StopAll(const AudioSource* source);
    void Pause(int voice);
    void Resume(int voice);
    bool IsPlaying(int voice) const;
    bool IsPaused(int voice) const;
    bool AnyOneShot(const AudioSource* source) const;
    float Time(int voice) const;
    void SetTime(int voice, float seconds);
    void SetLoop(int voice, bool loop);
    // The source's volume, pitch or mute changed.
    void Refresh(const AudioSource* source);
    int VoiceCount() const { return static_cast<int>(voices_.size()); }

    void Step();

  private:
    struct Voice {
        int id;
        const AudioSource* source;
        Ref<AudioSource> sourceRef;
        std::shared_ptr<AudioClip> clip;
        float volumeScale;
        bool oneShot;
        bool loop;
        bool paused;
        double time;
    };
    Voice* FindVoice(int id);
    const Voice* FindVoice(int id) const;
    float EffectiveVolume(const Voice& voice) const;
    AudioPlayRequest Request(const Voice& voice) const;

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    int nextVoice_ = 1;
    float listenerVolume_ = 1;
    bool listenerPaused_ = false;
};

}  // namespace engine
