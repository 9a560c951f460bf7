/*
 * Generates, formats, parses and hashes 128-bit identifiers. One generator, shared by the whole
 * process and guarded by a mutex, supplies the random bytes; it is seeded from the system on first
 * use unless a caller has seeded it already. Formatting and parsing walk the bytes in the same
 * order, so text from any supported format parses back to the same value.
 */
#include "engine/core/Guid.h"

#include <mutex>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

struct GuidSource {
    std::mutex mutex;
    RandomGenerator generator;
    bool seeded = false;
};

GuidSource& Source() {
    static GuidSource source;
    return source;
}

// The caller must hold the source's mutex.
void SeedFromSystem(GuidSource& source) {
    std::random_device device;
    source.generator.SetState({device(), device(), device(), device()});
    source.seeded = true;
}

// Gives 0 to 15, or -1 for any other character; 'b' gives 1 + 10 = 11.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

const Guid Guid::Empty{};

Guid Guid::NewGuid() {
    auto& source = Source();
    Bytes bytes;
    {
        std::lock_guard lock(source.mutex);
        if (!source.seeded) SeedFromSystem(source);
        for (size_t i = 0; i < bytes.size(); i += 4) {
            uint32_t word = source.generator.NextUInt();
            // The lowest byte goes first, so the word 0x11223344 is stored as 44 33 22 11 on any
            // platform.
            for (size_t k = 0; k < 4; k++)
                bytes[i + k] = static_cast<uint8_t>(word >> (8 * k));
        }
    }
    // Only the high four bits are replaced: 0xAB becomes 0x4B.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    // Only the top two bits are replaced, so 0xFF becomes 0xBF and the first digit is 8, 9, a or
    // b.
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Guid(bytes);
}

void Guid::SeedGenerator(uint64_t seed) {
    auto& source = Source();
    std::lock_guard lock(source.mutex);
    source.generator.Seed(seed);
    // Without this mark the next NewGuid would seed from the system and lose the chosen sequence.
    source.seeded = true;
}

void Guid::ReseedFromSystem() {
    auto& source = Source();
    std::lock_guard lock(source.mutex);
    SeedFromSystem(source);
}

std::string Guid::ToString(std::string_view format) const {
    static constexpr char digits[] = "0123456789abcdef";
    char kind = format.empty() ? 'D' : format[0];
    if (format.size() > 1 || std::string_view("DdNnBbPp").find(kind) == std::string_view::npos) {
        Log::Warningf("Guid: unknown format \"{}\"; using \"D\"", format);
        kind = 'D';
    }
    // Clearing bit 0x20 turns 'd' (0x64) into 'D' (0x44) and leaves capitals alone.
    kind = static_cast<char>(kind & ~0x20);  // upper case
    bool dashes = kind != 'N';
    std::string out;
    out.reserve(38);
    if (kind == 'B') out += '{';
    if (kind == 'P') out += '(';
    for (size_t i = 0; i < bytes.size(); i++) {
        // Dashes before bytes 4, 6, 8 and 10 give digit groups of 8, 4, 4, 4 and 12.
        if (dashes && (i == 4 || i == 6 || i == 8 || i == 10)) out += '-';
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0x0F];
    }
    if (kind == 'B') out += '}';
    if (kind == 'P') out += ')';
    return out;
}

// Length selects the form: 38 characters must have matching braces or parentheses around the
// dashed form, 36 means dashes and 32 means digits only. These checks keep every later index
// inside the text.
std::optional<Guid> Guid::Parse(std::string_view text) {
    if (text.size() == 38) {
        bool braces = text.front() == '{' && text.back() == '}';
        bool parens = text.front() == '(' && text.back() == ')';
        if (!braces && !parens) return std::nullopt;
        text = text.substr(1, 36);
    }
    bool dashes = text.size() == 36;
    if (!dashes && text.size() != 32) return std::nullopt;
    Bytes bytes{};
    size_t pos = 0;
    for (size_t i = 0; i < bytes.size(); i++) {
        if (dashes && (i == 4 || i == 6 || i == 8 || i == 10)) {
            if (text[pos] != '-') return std::nullopt;
            pos++;
        }
        int high = HexValue(text[pos]);
        int low = HexValue(text[pos + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // The pair "a7" gives 10 << 4 | 7, which is 167.
        bytes[i] = static_cast<uint8_t>(high << 4 | low);
        pos += 2;
    }
    return Guid(bytes);
}

}  // namespace engine

size_t std::hash<engine::Guid>::operator()(const engine::Guid& guid) const noexcept {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (uint8_t b : guid.ToByteArray())
        h = (h ^ b) * 1099511628211ull;
    return static_cast<size_t>(h);
}
