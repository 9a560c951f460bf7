/*
 * Keeps the list of playing voices and their clocks, and mirrors changes to a back end that makes
 * them heard. AudioSource starts and controls voices by id; Step moves the clocks on and drops
 * voices that end or whose source is gone. The clocks here decide when a voice ends, not the back
 * end, so timing is the same with a silent one. Volumes are worked out here from source, voice and
 * listener before they are passed on.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Starts with the silent back end, so backend_ is never null and the other methods use it
// unchecked.
AudioSystem::AudioSystem(Runtime& runtime) : backend_(std::make_unique<SilentAudioBackend>()) {
    RegisterAudioLoaders();
}

AudioSystem::~AudioSystem() = default;

// The old back end is told to stop directly, not through Stop(), which would also drop the voices
// that the new one has to take over. A null back end is ignored.
void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    for (const Voice& v : voices_)
        backend_->Stop(v.id);
    backend_ = std::move(backend);
    for (const Voice& v : voices_) {
        backend_->Play(Request(v));
        if (v.paused) backend_->Pause(v.id);
    }
    // Comes last so that the listener's pause also covers the voices just started.
    backend_->SetAllPaused(listenerPaused_);
}

SilentAudioBackend* AudioSystem::silent() {
    return dynamic_cast<SilentAudioBackend*>(backend_.get());
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    for (const Voice& v : voices_)
        backend_->SetVolume(v.id, EffectiveVolume(v));
}

void AudioSystem::SetListenerPaused(bool paused) {
    listenerPaused_ = paused;
    backend_->SetAllPaused(paused);
}

AudioSystem::Voice* AudioSystem::FindVoice(int id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::FindVoice(int id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

// Clamps before applying the listener's volume: a source at 0.8 with scale 1.5 gives 1.2, held to
// 1, and a listener at 0.5 makes it 0.5. A muted or destroyed source gives 0.
float AudioSystem::EffectiveVolume(const Voice& voice) const {
    const AudioSource* s = voice.sourceRef.Get();
    if (!s || s->mute()) return 0;
    return std::clamp(s->volume() * voice.volumeScale, 0.0f, 1.0f) * listenerVolume_;
}

AudioPlayRequest AudioSystem::Request(const Voice& voice) const {
    AudioPlayRequest r;
    r.voice = voice.id;
    r.clip = voice.clip;
    r.loop = voice.loop;
    r.oneShot = voice.oneShot;
    // Zero or the asked start for a new voice, the current clock when voices move to another back
    // end.
    r.startTime = static_cast<float>(voice.time);
    r.effectiveVolume = EffectiveVolume(voice);
    if (const AudioSource* s = voice.sourceRef.Get()) {
        r.volume = s->volume() * voice.volumeScale;
        r.pitch = s->pitch();
        r.sourceName = s->gameObject()->name();
        r.position = s->transform()->position();
    }
    return r;
}

// Ids begin at 1 and grow, which leaves 0 free to mean "no voice" in AudioSource.
int AudioSystem::Start(AudioSource* source, std::shared_ptr<AudioClip> clip, float volumeScale, bool oneShot,
                       float startTime, bool loop) {
    Voice v{nextVoice_++, source, Ref<AudioSource>(source), std::move(clip), volumeScale, oneShot,
            loop,         false,  std::max(0.0f, startTime)};
    voices_.push_back(v);
    backend_->Play(Request(voices_.back()));
    return v.id;
}

void AudioSystem::Stop(int voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    voices_.erase(it);
    backend_->Stop(voice);
}

// Ids are gathered first because Stop erases from voices_, which would invalidate the loop. The
// source pointer is only compared, never followed.
void AudioSystem::StopAll(const AudioSource* source) {
    std::vector<int> ids;
    for (const Voice& v : voices_)
        if (v.source == source) ids.push_back(v.id);
    for (int id : ids)
        Stop(id);
}

void AudioSystem::Pause(int voice) {
    // The back end hears only real changes, so pausing twice sends one call.
    if (Voice* v = FindVoice(voice); v && !v->paused) {
        v->paused = true;
        backend_->Pause(voice);
    }
}

void AudioSystem::Resume(int voice) {
    if (Voice* v = FindVoice(voice); v && v->paused) {
        v->paused = false;
        backend_->Resume(voice);
    }
}

bool AudioSystem::IsPlaying(int voice) const {
    const Voice* v = FindVoice(voice);
    return v && !v->paused;
}

bool AudioSystem::IsPaused(int voice) const {
    const Voice* v = FindVoice(voice);
    return v && v->paused;
}

bool AudioSystem::AnyOneShot(const AudioSource* source) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [source](const Voice& v) { return v.source == source && v.oneShot && !v.paused; });
}

float AudioSystem::Time(int voice) const {
    const Voice* v = FindVoice(voice);
    return v ? static_cast<float>(v->time) : 0.0f;
}

void AudioSystem::SetTime(int voice, float seconds) {
    if (Voice* v = FindVoice(voice)) {
        const double length = v->clip ? v->clip->length() : 0.0;
        // Kept within the clip; a value that is not finite goes to the start.
        v->time = std::clamp(static_cast<double>(std::isfinite(seconds) ? seconds : 0.0f), 0.0, length);
    }
}

void AudioSystem::SetLoop(int voice, bool loop) {
    if (Voice* v = FindVoice(voice)) v->loop = loop;
}

void AudioSystem::Refresh(const AudioSource* source) {
    for (const Voice& v : voices_)
        if (v.source == source) backend_->SetVolume(v.id, EffectiveVolume(v));
}

// Removes orphaned voices, moves the clocks on, then reports the ends. The first part runs even
// while the listener is paused, so destroyed sources are cleaned up then too.
void AudioSystem::Step() {
    // Sources destroyed without telling us (they always do, but a freed source must never linger).
    std::vector<int> gone;
    for (const Voice& v : voices_)
        if (!v.sourceRef) gone.push_back(v.id);
    for (int id : gone)
        Stop(id);
    if (listenerPaused_) return;

    const double dt = engine::Time::unscaledDeltaTime();
    std::vector<int> ended;
    for (Voice& v : voices_) {
        if (v.paused) continue;
        const AudioSource* s = v.sourceRef.Get();
        // The absolute value makes pitch -2 run the clock as fast as 2; pitch 0 holds it where it
        // is.
        v.time += dt * std::abs(s ? s->pitch() : 1.0f);
        const double length = v.clip ? v.clip->length() : 0.0;
        if (v.time < length) continue;
        if (v.loop) {
            // Keeps the overshoot so that loops do not drift: 5.3 in a 2-second clip becomes 1.3.
            // The zero-length case avoids fmod by zero, and such a loop stays at 0 until stopped.
            v.time = length > 0 ? std::fmod(v.time, length) : 0.0;
        } else {
            // Erased after the loop, since removing a voice here would shift the vector under it.
            ended.push_back(v.id);
        }
    }
    for (int id : ended) {
        std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
        // Ended rather than Stop lets the back end play out what is left instead of cutting it
        // off.
        backend_->Ended(id);
    }
}

}  // namespace engine
