#pragma once
// Sound through SDL_mixer, for the desktop window. Clips with a file are decoded on their first
// play and kept; a clip without a file plays its ClipSynth recipe when its name has one (rendered
// on first play and kept), and nothing otherwise. A voice that the audio system ends at its clip's
// length rings out (a synthesised clip is longer than its silent length of 0). Pitch is not applied
// (SDL_mixer has no per-channel pitch); clips start from their beginning.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend final : public AudioBackend {
  public:
    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // Opens the audio device; false (logged) when it cannot.
    bool Open();
    bool isOpen() const { return open_; }

    std::string_view name() const override { return "sdl"; }
    void Play(const AudioPlayRequest& request) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float effectiveVolume) override;
    void SetAllPaused(bool paused) override;
    void Ended(int voice) override;

  private:
    Mix_Chunk* Chunk(const AudioClip& clip);
    // The channel playing `voice`, or -1 (its channel may have been taken by a later voice).
    int ChannelOf(int voice) const;

    bool open_ = false;
    bool subsystemStarted_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by file path, or "synth:" and the clip's name
    std::unordered_map<std::string, std::vector<std::int16_t>> synthesised_;  // the samples of those chunks
    std::unordered_map<int, int> channels_;                                   // voice -> channel
    std::vector<int> owners_;                                                 // channel -> voice
    std::unordered_set<int> paused_;                                          // voices paused one by one
};

}  // namespace engine
