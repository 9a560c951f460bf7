/*
 * Turns a resource path into a clip whose length, rate and channel count come from the file's own
 * headers, without decoding the sound. LoadFrom finds the file, reads up to 64 KiB from each end
 * and hands both pieces to ReadFileInfo, which picks a parser by extension. A parser answers
 * nullopt for bytes it cannot use, and LoadFrom turns that into an exception. RegisterAudioLoaders
 * hooks LoadFrom into Resources.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/res/Resources.h"

namespace engine {
namespace {

constexpr size_t kProbeBytes = 64 * 1024;

// Little-endian whatever the host: bytes 2C 01 00 00 give 300. The cast through unsigned char
// stops bytes above 7F from sign-extending. There is no bounds check, so the caller must know that
// at + 4 bytes exist.
uint32_t U32(std::string_view b, size_t at) {
    auto c = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])); };
    return c(0) | c(1) << 8 | c(2) << 16 | c(3) << 24;
}

uint16_t U16(std::string_view b, size_t at) {
    auto c = [&](size_t i) { return static_cast<uint16_t>(static_cast<unsigned char>(b[at + i])); };
    return static_cast<uint16_t>(c(0) | c(1) << 8);
}

uint64_t U64(std::string_view b, size_t at) {
    return static_cast<uint64_t>(U32(b, at)) | static_cast<uint64_t>(U32(b, at + 4)) << 32;
}

// Walks the RIFF chunks from byte 12, after the file header. The format chunk has to come before
// the data chunk, because the length is worked out as soon as the data chunk is met.
std::optional<AudioClip::FileInfo> ReadWav(std::string_view b) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
    AudioClip::FileInfo info;
    uint32_t byteRate = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string_view id = b.substr(at, 4);
        const uint32_t size = U32(b, at + 4);
        // The chunk body starts at + 8 with a two-byte format tag, which puts the channels at +
        // 10, the sample rate at + 12 and the bytes per second at + 16.
        if (id == "fmt " && at + 8 + 16 <= b.size()) {
            info.channels = U16(b, at + 10);
            info.frequency = static_cast<int>(U32(b, at + 12));
            byteRate = U32(b, at + 16);
        } else if (id == "data") {
            if (byteRate == 0 || info.channels == 0 || info.frequency <= 0) return std::nullopt;
            // Data bytes over bytes per second: 352800 at 176400 (44.1 kHz, 16-bit stereo) is 2
            // seconds.
            info.length = static_cast<float>(static_cast<double>(size) / byteRate);
            return info;
        }
        // Chunks are padded to an even length, and the pad byte is not part of the size: a 5-byte
        // chunk at 12 puts the next one at 12 + 8 + 5 + 1 = 26.
        at += 8 + static_cast<size_t>(size) + (size & 1);
    }
    return std::nullopt;
}

// The format comes from the Vorbis identification header at the start, the length from the last
// page at the end.
std::optional<AudioClip::FileInfo> ReadOgg(std::string_view head, std::string_view tail) {
    if (head.substr(0, 4) != "OggS") return std::nullopt;
    const size_t id = head.find("\x01vorbis");
    if (id == std::string_view::npos || id + 16 > head.size()) return std::nullopt;
    AudioClip::FileInfo info;
    // Seven marker bytes and a four-byte version precede the channel count, hence 11; the sample
    // rate follows at 12.
    info.channels = static_cast<unsigned char>(head[id + 11]);
    info.frequency = static_cast<int>(U32(head, id + 12));
    if (info.channels == 0 || info.frequency <= 0) return std::nullopt;
    const size_t last = tail.rfind("OggS");
    if (last == std::string_view::npos || last + 14 > tail.size()) return std::nullopt;
    // The granule position of the last page counts the samples per channel up to its end: 441000
    // at 44100 Hz is 10 seconds.
    const uint64_t granule = U64(tail, last + 6);
    info.length = static_cast<float>(static_cast<double>(granule) / info.frequency);
    return info;
}

// Finds the first usable layer III frame header and estimates the length as if its bitrate held
// for the rest of the file. With varying bitrates the result is therefore approximate.
std::optional<AudioClip::FileInfo> ReadMp3(std::string_view b, size_t fileSize) {
    size_t at = 0;
    if (b.size() >= 10 && b.substr(0, 3) == "ID3") {
        auto syncsafe = [&](size_t i) {
            return static_cast<size_t>(static_cast<unsigned char>(b[i]) & 0x7F);
        };
        // The tag size holds seven bits per byte and leaves out the ten-byte tag header: size
        // bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the search starts at 267.
        at = 10 + (syncsafe(6) << 21 | syncsafe(7) << 14 | syncsafe(8) << 7 | syncsafe(9));
    }
    static constexpr int kBitrates1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static constexpr int kBitrates2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    static constexpr int kRates[] = {44100, 48000, 32000, 0};
    for (; at + 4 <= b.size(); ++at) {
        const auto b0 = static_cast<unsigned char>(b[at]), b1 = static_cast<unsigned char>(b[at + 1]);
        if (b0 != 0xFF || (b1 & 0xE0) != 0xE0) continue;
        const int version = (b1 >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
        const int layer = (b1 >> 1) & 3;    // 1: layer III
        const auto b2 = static_cast<unsigned char>(b[at + 2]), b3 = static_cast<unsigned char>(b[at + 3]);
        const int bitrate = (version == 3 ? kBitrates1 : kBitrates2)[b2 >> 4];
        const int rate = kRates[(b2 >> 2) & 3];
        // Reserved versions and rates, other layers and bitrate indexes without a fixed rate are
        // skipped, which also weeds out bytes that only look like a frame sync.
        if (version == 1 || layer != 1 || bitrate == 0 || rate == 0) continue;
        AudioClip::FileInfo info;
        info.frequency = version == 3 ? rate : version == 2 ? rate / 2 : rate / 4;
        info.channels = (b3 >> 6) == 3 ? 1 : 2;
        // Bytes to bits over bits per second: 160000 bytes at 128 kbit/s last 10 seconds.
        info.length = static_cast<float>(static_cast<double>(fileSize - at) * 8 / (bitrate * 1000.0));
        return info;
    }
    return std::nullopt;
}

std::string ReadRange(std::ifstream& in, std::streamoff from, size_t count) {
    std::string bytes(count, '\0');
    // An earlier short read leaves the fail bit set, and the seek would then do nothing.
    in.clear();
    in.seekg(from);
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
    return bytes;
}

}  // namespace

// Keeps the length finite and not negative, and the rate and channels positive, whatever the
// caller passes.
AudioClip::AudioClip(std::string name, float lengthSeconds, int frequency, int channels)
    : Object(std::move(name)),
      length_(std::isfinite(lengthSeconds) ? std::max(0.0f, lengthSeconds) : 0.0f),
      frequency_(frequency > 0 ? frequency : 44100),
      channels_(channels > 0 ? channels : 1) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds) {
    return std::make_shared<AudioClip>(std::move(name), lengthSeconds);
}

// The match is exact and includes the dot; another spelling such as ".WAV" gives nullopt.
std::optional<AudioClip::FileInfo> AudioClip::ReadFileInfo(std::string_view extension, std::string_view head,
                                                           std::string_view tail, size_t fileSize) {
    if (extension == ".wav") return ReadWav(head);
    if (extension == ".ogg") return ReadOgg(head, tail);
    if (extension == ".mp3") return ReadMp3(head, fileSize);
    return std::nullopt;
}

std::shared_ptr<AudioClip> AudioClip::LoadFrom(const ResourcePath& path) {
    auto file = path.FindFile({".wav", ".ogg", ".mp3"});
    if (!file) return Create(path.Name(), 0);
    std::error_code error;
    const auto size = std::filesystem::file_size(*file, error);
    std::ifstream in(*file, std::ios::binary);
    // Checked before the size is used, since a failed file_size returns no meaningful number.
    if (error || !in) throw std::runtime_error("the sound file cannot be read");
    const std::string head = ReadRange(in, 0, std::min<size_t>(size, kProbeBytes));
    const size_t tailSize = std::min<size_t>(size, kProbeBytes);
    // For a file of up to 64 KiB the tail is the same bytes as the head; for one of 100 KiB it
    // starts at 36 KiB.
    const std::string tail = ReadRange(in, static_cast<std::streamoff>(size - tailSize), tailSize);
    auto info = ReadFileInfo(file->extension().string(), head, tail, size);
    if (!info) throw std::runtime_error("not a sound file this engine can read (WAV, Ogg Vorbis, MP3)");
    auto clip = std::make_shared<AudioClip>(path.Name(), info->length, info->frequency, info->channels);
    clip->filePath_ = file->string();
    return clip;
}

void RegisterAudioLoaders() {
    if (!Resources::HasLoader<AudioClip>()) Resources::RegisterLoader<AudioClip>(&AudioClip::LoadFrom);
}

}  // namespace engine
