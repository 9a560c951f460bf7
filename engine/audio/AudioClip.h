#pragma once
// A sound: a name, a length and, when loaded from a file, the file it plays from.
//
// Clips load from resources ("Audio/SE/click_button" finds "assets/Audio/SE/click_button.wav",
// ".ogg" or ".mp3"); only the file's header is read here (for the length), the SDL back end decodes
// it when it plays. A path without a file gives a silent clip of that name (length 0), so code and
// tests run the same without sound files; this is not logged.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/res/ResourcePath.h"

namespace engine {

class AudioClip : public Object {
  public:
    AudioClip(std::string name, float lengthSeconds, int frequency = 44100, int channels = 2);

    // A clip with no sound data (plays silence for its length).
    static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds);
    // Resources loader (see above).
    static std::shared_ptr<AudioClip> LoadFrom(const ResourcePath& path);

    float length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    int samples() const { return static_cast<int>(static_cast<double>(length_) * frequency_); }
    // The sound file; empty for silent clips.
    const std::string& filePath() const { return filePath_; }
    bool hasAudioData() const { return !filePath_.empty(); }

    struct FileInfo {
        float length = 0;
        int frequency = 44100;
        int channels = 2;
    };
    // Length and format from a file's first bytes (WAV, Ogg Vorbis, MP3); nullopt when unreadable.
    // `tail` is the end of the file (Ogg keeps its length in its last page); `fileSize` the whole size.
    static std::optional<FileInfo> ReadFileInfo(std::string_view extension, std::string_view head,
                                                std::string_view tail, size_t fileSize);

  private:
    float length_;
    int frequency_;
    int channels_;
    std::string filePath_;
};

// Registers the AudioClip loader with Resources (idempotent; the audio system also does it when it
// is first used).
void RegisterAudioLoaders();

}  // namespace engine
