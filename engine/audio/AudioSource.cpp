/*
 * Holds the settings of a sound source and turns its calls into voices of the AudioSystem, which
 * keeps the clocks and talks to the back end. A source remembers only the id of its clip's voice;
 * one-shots are found again through the source pointer stored in their voices. Setters store the
 * value first and then tell the system, if there is one. The listener functions pass straight
 * through to the system's shared state.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// voice_ is left at 0, so two sources never control the same voice.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip(other.clip),
      playOnAwake(other.playOnAwake),
      spatialBlend(other.spatialBlend),
      priority(other.priority),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      mute_(other.mute_) {}

void AudioSource::SetVolume(float value) {
    volume_ = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    if (auto* system = AudioSystem::Find()) system->Refresh(this);
}

void AudioSource::SetPitch(float value) {
    // The sign is kept here, but the system advances a voice by the absolute pitch. A value that
    // is not finite becomes 1.
    pitch_ = std::isfinite(value) ? std::clamp(value, -3.0f, 3.0f) : 1.0f;
    if (auto* system = AudioSystem::Find()) system->Refresh(this);
}

void AudioSource::SetLoop(bool value) {
    loop_ = value;
    // A voice carries its own copy of the loop flag, so a playing one has to be told.
    if (auto* system = AudioSystem::Find(); system && voice_) system->SetLoop(voice_, value);
}

void AudioSource::SetMute(bool value) {
    mute_ = value;
    if (auto* system = AudioSystem::Find()) system->Refresh(this);
}

// A paused clip goes on in its old voice; otherwise the old voice is stopped and a new one starts
// at 0. One-shots are left alone.
void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warningf("AudioSource on \"{}\": cannot play while disabled or inactive", gameObject()->name());
        return;
    }
    AudioSystem& system = AudioSystem::Current();
    if (voice_ && system.IsPaused(voice_)) {
        system.Resume(voice_);
        return;
    }
    // The id may belong to a voice that already ended, as the system does not reset voice_. Ids
    // count upwards, so a stale one is simply not found and Stop does nothing.
    if (voice_) system.Stop(voice_);
    voice_ = 0;
    if (!clip) return;
    voice_ = system.Start(this, clip, 1, false, 0, loop_);
}

void AudioSource::Stop() {
    auto* system = AudioSystem::Find();
    if (!system) return;
    system->StopAll(this);
    voice_ = 0;
}

void AudioSource::Pause() {
    if (auto* system = AudioSystem::Find(); system && voice_) system->Pause(voice_);
}

void AudioSource::UnPause() {
    if (auto* system = AudioSystem::Find(); system && voice_) system->Resume(voice_);
}

// The new voice's id is not kept, so Pause, UnPause and SetTime do not reach a one-shot, while
// Stop and isPlaying do.
void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("AudioSource.PlayOneShot was called with no clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warningf("AudioSource on \"{}\": cannot play while disabled or inactive", gameObject()->name());
        return;
    }
    AudioSystem::Current().Start(this, std::move(oneShot), std::isfinite(volumeScale) ? volumeScale : 1, true,
                                 0, false);
}

bool AudioSource::isPlaying() const {
    auto* system = AudioSystem::Find();
    if (!system) return false;
    return (voice_ && system->IsPlaying(voice_)) || system->AnyOneShot(this);
}

float AudioSource::time() const {
    auto* system = AudioSystem::Find();
    return system && voice_ ? system->Time(voice_) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (auto* system = AudioSystem::Find(); system && voice_) system->SetTime(voice_, seconds);
}

// The clip is set after the component is added, so an OnEnable during AddComponent finds no clip
// and starts nothing; Play then starts it once the settings are in place. With a time scale of 2,
// a 3-second clip gets a delay of 6 scaled seconds, which is 3 real ones.
void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position, float volume) {
    if (!clip) return;
    GameObject* go = GameObject::Create("One shot audio");
    go->transform()->SetPosition(position);
    auto* source = go->AddComponent<AudioSource>();
    source->clip = clip;
    source->spatialBlend = 1;
    source->SetVolume(volume);
    source->Play();
    // The delay counts scaled time: the clip's length times the time scale lasts as long as the clip.
    Destroy(go, clip->length() * std::max(0.01f, Time::timeScale()));
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

// Stopping again after OnDisable does no harm: StopAll then finds no voices of this source.
void AudioSource::OnDestroy() {
    Stop();
}

float AudioListener::volume() {
    return AudioSystem::Current().listenerVolume();
}

void AudioListener::SetVolume(float value) {
    AudioSystem::Current().SetListenerVolume(value);
}

bool AudioListener::pause() {
    return AudioSystem::Current().listenerPaused();
}

void AudioListener::SetPause(bool value) {
    AudioSystem::Current().SetListenerPaused(value);
}

}  // namespace engine
