/*
 * Turns each playback request into an AudioRecord on one growing list, and keeps a note per voice
 * of what was asked. Play writes both the note and its own record. Later events bring only a voice
 * number, so Record fills in the clip, source and settings from that note. Find filters the list
 * by kind and clip name.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

void Stamp(AudioRecord& r) {
    // Without a current Runtime the record keeps its zero times and frame.
    if (!Runtime::HasCurrent()) return;
    r.time = Time::timeAsDouble();
    r.realtime = Time::realtimeSinceStartupAsDouble();
    r.frame = Time::frameCount();
}

}  // namespace

void SilentAudioBackend::Play(const AudioPlayRequest& request) {
    const std::string clip = request.clip ? request.clip->name() : std::string();
    // A voice number used again replaces the earlier note, so later events describe the newest
    // request.
    voices_[request.voice] = {clip, request.sourceName, request.volume, request.pitch, request.loop};
    AudioRecord r;
    r.kind = request.oneShot ? AudioEventKind::PlayOneShot : AudioEventKind::Play;
    r.clip = clip;
    r.source = request.sourceName;
    r.volume = request.volume;
    r.pitch = request.pitch;
    r.loop = request.loop;
    r.voice = request.voice;
    Stamp(r);
    records_.push_back(std::move(r));
}

void SilentAudioBackend::Record(AudioEventKind kind, int voice) {
    AudioRecord r;
    r.kind = kind;
    r.voice = voice;
    // An unknown voice still gets a record, with empty names and default settings.
    if (auto it = voices_.find(voice); it != voices_.end()) {
        r.clip = it->second.clip;
        r.source = it->second.source;
        r.volume = it->second.volume;
        r.pitch = it->second.pitch;
        r.loop = it->second.loop;
        // The note is copied before this erase, which invalidates `it`.
        if (kind == AudioEventKind::Stop || kind == AudioEventKind::End) voices_.erase(it);
    }
    Stamp(r);
    records_.push_back(std::move(r));
}

std::vector<AudioRecord> SilentAudioBackend::Find(AudioEventKind kind, std::string_view clip) const {
    std::vector<AudioRecord> out;
    for (const AudioRecord& r : records_)
        if (r.kind == kind && (clip.empty() || r.clip == clip)) out.push_back(r);
    return out;
}

}  // namespace engine
