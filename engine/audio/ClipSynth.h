#pragma once
// Sounds made from a recipe instead of a file: a program that ships no sound files registers a
// recipe per clip name, and the SDL back end plays a clip without a file from its recipe. A recipe
// is a tone (or noise) that sweeps from one pitch to another and decays, optionally as a run of
// notes. Headless runs never render them: the audio system's timing does not change.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SynthRecipe {
    enum class Wave { Sine, Triangle, Square, Noise };
    Wave wave = Wave::Sine;
    float frequency = 440;     // Hz at the start
    float endFrequency = 440;  // Hz at the end (a sweep)
    float seconds = 0.2f;
    float decay = 12;          // the envelope falls by e every 1 / decay seconds
    float volume = 0.5f;       // 0 to 1
    float noise = 0;           // noise mixed into a tone, 0 to 1
    std::vector<float> notes;  // semitones above `frequency`, played one after another
};

class ClipSynth {
  public:
    // Registering a name again replaces its recipe.
    static void Register(std::string name, SynthRecipe recipe);
    static bool Has(std::string_view name);
    static std::optional<SynthRecipe> Find(std::string_view name);
    static void Clear();
    // Signed 16-bit samples, `channels` interleaved, at `rate` samples a second.
    static std::vector<std::int16_t> Render(const SynthRecipe& recipe, int rate, int channels);
};

}  // namespace engine
