#pragma once
// A source of sound on an object: one clip played (and possibly looped) at a time, plus any number
// of overlapping one-shots. Playback runs on unscaled time; nothing is heard with the silent back
// end, but isPlaying, time and the recorded plays behave the same.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/math/Math.h"

namespace engine {

class AudioSource : public Behaviour {
  public:
    AudioSource() = default;
    // A copy has the settings, not the playing sounds.
    AudioSource(const AudioSource& other);

    std::shared_ptr<AudioClip> clip;
    // Plays the clip whenever the source is enabled on an active object.
    bool playOnAwake = true;
    float spatialBlend = 0;
    int priority = 128;

    float volume() const { return volume_; }
    void SetVolume(float value);  // clamped to 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float value);
    bool loop() const { return loop_; }
    void SetLoop(bool value);
    bool mute() const { return mute_; }
    void SetMute(bool value);

    // Plays `clip` from the start (from where it was paused, when paused).
    void Play();
    void Stop();  // the clip and every one-shot
    void Pause();
    void UnPause();
    // Plays `oneShot` once over whatever else plays, at volume × volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    // The clip or a one-shot is playing (a paused clip is not).
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;
    void SetTime(float seconds);

    // Plays the clip once from a temporary object at `position` that removes itself when the clip
    // ends ("One shot audio").
    static void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position, float volume = 1);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    int voice_ = 0;  // the clip's voice; 0 when none
};

// The ears of the scene; volume and pause act on every source.
class AudioListener : public Behaviour {
  public:
    static float volume();
    static void SetVolume(float value);
    static bool pause();
    static void SetPause(bool value);
};

}  // namespace engine
