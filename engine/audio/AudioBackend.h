#pragma once
// Where sounds go: the silent back end (tests, headless) or SDL_mixer (the desktop window).
//
// The audio system decides what plays and for how long (on unscaled time); a back end only makes
// it heard. A voice is one playing sound: a source's clip or one of its one-shots.
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/math/Math.h"

namespace engine {

struct AudioPlayRequest {
    int voice = 0;
    std::shared_ptr<AudioClip> clip;
    float volume = 1;           // as asked: the source's volume times the one-shot's scale
    float effectiveVolume = 1;  // what is heard: also muting and the listener's volume
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
    float startTime = 0;
    std::string sourceName;
    Vector3 position;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual std::string_view name() const = 0;

    virtual void Play(const AudioPlayRequest& request) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void SetVolume(int voice, float effectiveVolume) = 0;
    // The listener's pause: everything holds (or goes on).
    virtual void SetAllPaused(bool paused) = 0;
    // A voice came to the end of its clip by itself.
    virtual void Ended(int voice) {}
};

}  // namespace engine
