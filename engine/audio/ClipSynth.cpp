/*
 * Stores sound recipes by name and renders one into 16-bit samples. The recipes live in one
 * registry for the whole process, guarded by its mutex. Render uses only the recipe it is given,
 * so it needs no lock, and it builds each frame from an oscillator, an envelope and a closing
 * fade.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct Registry {
    std::mutex mutex;
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, SynthRecipe, std::less<>> recipes;
};

Registry& Recipes() {
    static Registry registry;
    return registry;
}

constexpr double kTwoPi = 6.283185307179586;

// The phase is in cycles, and only its fraction counts. The noise state moves on at every call,
// even for a tone, so the caller has to pass the same variable throughout.
double Wave(SynthRecipe::Wave wave, double phase, std::uint32_t& noise) {
    noise = noise * 1664525u + 1013904223u;
    const double white = static_cast<double>(noise >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
    const double t = phase - std::floor(phase);
    switch (wave) {
        case SynthRecipe::Wave::Sine:
            return std::sin(kTwoPi * t);
        case SynthRecipe::Wave::Triangle:
            // Runs from 1 at t = 0 through 0 at 0.25 to -1 at 0.5 and back.
            return 4.0 * std::abs(t - 0.5) - 1.0;
        case SynthRecipe::Wave::Square:
            return t < 0.5 ? 0.6 : -0.6;
        case SynthRecipe::Wave::Noise:
            return white;
    }
    return 0;
}

}  // namespace

void ClipSynth::Register(std::string name, SynthRecipe recipe) {
    auto& r = Recipes();
    std::lock_guard lock(r.mutex);
    r.recipes.insert_or_assign(std::move(name), std::move(recipe));
}

bool ClipSynth::Has(std::string_view name) {
    return Find(name).has_value();
}

std::optional<SynthRecipe> ClipSynth::Find(std::string_view name) {
    auto& r = Recipes();
    std::lock_guard lock(r.mutex);
    auto it = r.recipes.find(name);
    if (it == r.recipes.end()) return std::nullopt;
    // A copy made under the lock, so it stays valid if the name is registered again or the
    // registry is cleared.
    return it->second;
}

void ClipSynth::Clear() {
    auto& r = Recipes();
    std::lock_guard lock(r.mutex);
    r.recipes.clear();
}

std::vector<std::int16_t> ClipSynth::Render(const SynthRecipe& recipe, int rate, int channels) {
    rate = std::max(8000, rate);
    channels = std::max(1, channels);
    // Bounds the buffer and guarantees at least 40 frames at the lowest rate of 8000, so the
    // divisions by frames below are sound.
    const double seconds = std::clamp(static_cast<double>(recipe.seconds), 0.005, 5.0);
    const auto frames = static_cast<size_t>(seconds * rate);
    std::vector<std::int16_t> out(frames * static_cast<size_t>(channels));
    const size_t notes = std::max<size_t>(1, recipe.notes.size());
    const size_t noteFrames = std::max<size_t>(1, frames / notes);
    // A fixed start value makes a recipe render to the same samples every time.
    std::uint32_t noise = 22222u;
    double phase = 0;
    for (size_t i = 0; i < frames; ++i) {
        // The division can leave frames over, and the cap gives them to the last note: 100 frames
        // and 3 notes make 33 each, and frame 99 would otherwise ask for note 3.
        const size_t note = std::min(notes - 1, i / noteFrames);
        const double inNote = static_cast<double>(i - note * noteFrames) / rate;
        const double progress = static_cast<double>(i) / static_cast<double>(frames);
        double frequency = recipe.frequency + (recipe.endFrequency - recipe.frequency) * progress;
        // Twelve semitones double the frequency.
        if (!recipe.notes.empty()) frequency *= std::pow(2.0, recipe.notes[note] / 12.0);
        // Adding up the phase keeps the wave continuous while the frequency sweeps or changes with
        // a note; computing it from the time would make it jump.
        phase += frequency / rate;
        // Each note starts with a short attack (no click) and decays; the last milliseconds fade.
        const double attack = std::min(1.0, inNote / 0.003);
        // With notes the decay restarts at each one; without them it runs over the whole sound.
        const double envelope =
            attack *
            std::exp(-recipe.decay * (recipe.notes.empty() ? static_cast<double>(i) / rate : inNote));
        const double tail = std::min(1.0, static_cast<double>(frames - i) / (0.005 * rate));
        double sample = Wave(recipe.wave, phase, noise);
        if (recipe.noise > 0 && recipe.wave != SynthRecipe::Wave::Noise)
            sample = sample * (1.0 - recipe.noise) + Wave(SynthRecipe::Wave::Noise, 0, noise) * recipe.noise;
        const double value = std::clamp(sample * envelope * tail * recipe.volume, -1.0, 1.0);
        // Full scale is 32000, inside the 16-bit limit of 32767, so rounding cannot overflow.
        const auto s = static_cast<std::int16_t>(std::lround(value * 32000.0));
        for (int c = 0; c < channels; ++c)
            out[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] = s;
    }
    return out;
}

}  // namespace engine
