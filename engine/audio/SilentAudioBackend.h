#pragma once
// The default back end: plays nothing and records every request, so tests can check what would
// have been heard.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

enum class AudioEventKind { Play, PlayOneShot, Stop, Pause, Resume, End };

struct AudioRecord {
    AudioEventKind kind = AudioEventKind::Play;
    std::string clip;    // the clip's name
    std::string source;  // the name of the source's object
    float volume = 1;    // as asked (Play / PlayOneShot)
    float pitch = 1;
    bool loop = false;
    int voice = 0;
    double time = 0;      // scaled game time (Time::time)
    double realtime = 0;  // Time::realtimeSinceStartup
    int64_t frame = 0;
};

class SilentAudioBackend final : public AudioBackend {
  public:
    std::string_view name() const override { return "silent"; }
    void Play(const AudioPlayRequest& request) override;
    void Stop(int voice) override { Record(AudioEventKind::Stop, voice); }
    void Pause(int voice) override { Record(AudioEventKind::Pause, voice); }
    void Resume(int voice) override { Record(AudioEventKind::Resume, voice); }
    void SetVolume(int voice, float effectiveVolume) override {}
    void SetAllPaused(bool paused) override {}
    void Ended(int voice) override { Record(AudioEventKind::End, voice); }

    const std::vector<AudioRecord>& records() const { return records_; }
    void Clear() { records_.clear(); }
    // Records of one kind (and clip, when given).
    std::vector<AudioRecord> Find(AudioEventKind kind, std::string_view clip = {}) const;

  private:
    void Record(AudioEventKind kind, int voice);

    struct VoiceInfo {
        std::string clip;
        std::string source;
        float volume;
        float pitch;
        bool loop;
    };
    std::unordered_map<int, VoiceInfo> voices_;
    std::vector<AudioRecord> records_;
};

}  // namespace engine
