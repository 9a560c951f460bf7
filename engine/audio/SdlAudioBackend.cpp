/*
 * Plays voices on SDL_mixer's channels. Open has to succeed before Play does anything; Play then
 * gets a decoded or synthesised chunk from a cache and records which channel the voice was given.
 * channels_ maps voice to channel and owners_ maps channel to voice, and both must agree before a
 * channel is touched. SDL_mixer reuses channels by itself, so without that check a late call could
 * hit another voice's sound.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kChannels = 64;

// Maps 0..1 to the mixer's integer range, where MIX_MAX_VOLUME is 128: 0.5 gives 64.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

// Here rather than with the rest of the audio system: a program that never opens the device then
// links no SDL_mixer (nor the libraries it brings, each one more mapping that every fork copies).
bool AudioSystem::UseSdlBackend() {
    auto sdl = std::make_unique<SdlAudioBackend>();
    // The failed object is destroyed on return, and its destructor undoes whatever Open had
    // started; the current back end stays in place.
    if (!sdl->Open()) return false;
    UseBackend(std::move(sdl));
    return true;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (open_) {
        // Playing channels still point at the chunks, so they are halted before the chunks are
        // freed, and the device is closed after that.
        Mix_HaltChannel(-1);
        for (auto& [path, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::Open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warningf("Audio: SDL audio could not start ({}); sound stays off", SDL_GetError());
        return false;
    }
    // Set before the device is opened, so the destructor shuts the subsystem down even when that
    // next step fails.
    subsystemStarted_ = true;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warningf("Audio: no audio device ({}); sound stays off", Mix_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    Mix_AllocateChannels(kChannels);
    // One entry per mixer channel; 0 marks a channel without a voice.
    owners_.assign(kChannels, 0);
    open_ = true;
    return true;
}

// Gives the cached chunk for a clip, made on first use, or null when there is nothing to play. The
// chunks belong to this object until its destructor frees them.
Mix_Chunk* SdlAudioBackend::Chunk(const AudioClip& clip) {
    if (!clip.hasAudioData()) {
        // The prefix keeps recipe names apart from file paths, as both share chunks_.
        const std::string key = "synth:" + clip.name();
        if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
        auto recipe = ClipSynth::Find(clip.name());
        // Not cached, unlike a failed decode, so a recipe registered later is still picked up.
        if (!recipe) return nullptr;
        int rate = 44100, channels = 2;
        Uint16 format = 0;
        // The device may run at another rate or channel count than was asked for, and raw samples
        // are not converted when loaded, so they are rendered to fit.
        Mix_QuerySpec(&rate, &format, &channels);
        // Mix_QuickLoad_RAW points at the samples without copying them, so they have to stay in
        // synthesised_ as long as the chunk is in use.
        auto& samples = synthesised_[key] = ClipSynth::Render(*recipe, rate, channels);
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()),
                                             static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
        chunks_.emplace(key, chunk);
        return chunk;
    }
    auto it = chunks_.find(clip.filePath());
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.filePath().c_str());
    if (!chunk) Log::Warningf("Audio: clip \"{}\" cannot be decoded ({})", clip.name(), Mix_GetError());
    chunks_.emplace(clip.filePath(), chunk);  // a failure is remembered: no retry every play
    return chunk;
}

// Gives -1 for an unknown voice and for one whose channel has since passed to another.
int SdlAudioBackend::ChannelOf(int voice) const {
    auto it = channels_.find(voice);
    if (it == channels_.end()) return -1;
    const int channel = it->second;
    return channel >= 0 && channel < static_cast<int>(owners_.size()) && owners_[channel] == voice ? channel
                                                                                                   : -1;
}

void SdlAudioBackend::Play(const AudioPlayRequest& request) {
    if (!open_ || !request.clip) return;
    Mix_Chunk* chunk = Chunk(*request.clip);
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, request.loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: this sound is dropped
    if (channel < static_cast<int>(owners_.size())) {
        // The mixer can hand out a channel whose sound has finished while its old voice is still
        // listed; that entry is dropped so the two tables stay in step.
        if (int previous = owners_[channel]) channels_.erase(previous);
        owners_[channel] = request.voice;
    }
    channels_[request.voice] = channel;
    Mix_Volume(channel, MixVolume(request.effectiveVolume));
}

void SdlAudioBackend::Ended(int voice) {
    // The sound plays to its own end; the channel is only no longer this voice's.
    const int channel = ChannelOf(voice);
    channels_.erase(voice);
    paused_.erase(voice);
    if (channel >= 0) owners_[channel] = 0;
}

void SdlAudioBackend::Stop(int voice) {
    // Looked up before the erase, because ChannelOf needs the entry.
    const int channel = ChannelOf(voice);
    channels_.erase(voice);
    paused_.erase(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    owners_[channel] = 0;
}

void SdlAudioBackend::Pause(int voice) {
    // Remembered apart from the mixer's own state, which SetAllPaused overwrites.
    paused_.insert(voice);
    if (int channel = ChannelOf(voice); channel >= 0) Mix_Pause(channel);
}

void SdlAudioBackend::Resume(int voice) {
    paused_.erase(voice);
    if (int channel = ChannelOf(voice); channel >= 0) Mix_Resume(channel);
}

void SdlAudioBackend::SetVolume(int voice, float effectiveVolume) {
    if (int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(effectiveVolume));
}

void SdlAudioBackend::SetAllPaused(bool paused) {
    if (!open_) return;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
        // Resuming all channels also wakes voices that were paused on their own, so those are
        // paused again.
        for (int voice : paused_)
            if (int channel = ChannelOf(voice); channel >= 0) Mix_Pause(channel);
    }
}

}  // namespace engine
