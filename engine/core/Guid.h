#pragma once
// A 128-bit identifier. NewGuid gives a random (version 4) one from a generator seeded by the operating
// system; tests can seed it to get a known sequence. Text is lower-case hexadecimal in the 36-character
// form "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", the bytes in text order.
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Guid {
  public:
    using Bytes = std::array<uint8_t, 16>;

    static const Guid Empty;

    constexpr Guid() = default;
    constexpr explicit Guid(const Bytes& bytes) : bytes(bytes) {}

    // Safe to call from any thread.
    static Guid NewGuid();
    // Makes NewGuid's sequence repeatable (tests); ReseedFromSystem goes back to unpredictable values.
    static void SeedGenerator(uint64_t seed);
    static void ReseedFromSystem();

    // "D" (the default, 36 characters), "N" (32 digits), "B" ("{...}") or "P" ("(...)"); upper-case letters
    // give the same lower-case digits.
    std::string ToString(std::string_view format = "D") const;
    // Any of the four forms above, either case; nullopt on bad text.
    static std::optional<Guid> Parse(std::string_view text);

    const Bytes& ToByteArray() const { return bytes; }
    bool IsEmpty() const { return bytes == Bytes{}; }

    friend constexpr bool operator==(const Guid& a, const Guid& b) = default;
    friend constexpr auto operator<=>(const Guid& a, const Guid& b) = default;

  private:
    Bytes bytes{};
};

}  // namespace engine

template <>
struct std::hash<engine::Guid> {
    size_t operator()(const engine::Guid& guid) const noexcept;
};
