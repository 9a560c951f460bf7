/*
 * Builds a synthesis recipe for each sound effect named in RegisterSoundRecipes and registers it
 * with ClipSynth under the clip name that SEName gives. Tone packs the sound parameters into a
 * recipe, Add registers it, and Graded turns a run of neighbouring SE values into one recipe per
 * grade.
 */
#include "ui/SoundRecipes.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/ClipSynth.h"
#include "ui/AudioIds.h"

namespace {

using Wave = engine::SynthRecipe::Wave;

engine::SynthRecipe Tone(Wave wave, float from, float to, float seconds, float decay, float volume,
                         float noise = 0, std::vector<float> notes = {}) {
    engine::SynthRecipe r;
    r.wave = wave;
    r.frequency = from;
    r.endFrequency = to;
    r.seconds = seconds;
    r.decay = decay;
    r.volume = volume;
    r.noise = noise;
    r.notes = std::move(notes);
    return r;
}

void Add(SE se, const engine::SynthRecipe& recipe) {
    engine::ClipSynth::Register(std::string(SEName(se)), recipe);
}

// Grades (the trailing number of a name) from 1: harder hits, bigger combos.
template <typename F>
void Graded(SE first, SE last, F recipe) {
    // Relies on the enumerators from first to last being contiguous and ascending: combo_1 to
    // combo_6 yield grades 1 to 6. A value inserted between them would get a recipe too and shift
    // the later grades.
    for (int v = static_cast<int>(first); v <= static_cast<int>(last); ++v)
        Add(static_cast<SE>(v), recipe(static_cast<float>(v - static_cast<int>(first) + 1)));
}

}  // namespace

void RegisterSoundRecipes() {
    Add(SE::click_button, Tone(Wave::Sine, 1320, 990, 0.07f, 40, 0.35f));
    Add(SE::startGame, Tone(Wave::Triangle, 523, 523, 0.36f, 9, 0.4f, 0, {0, 4, 7, 12}));
    Add(SE::hitcusion, Tone(Wave::Triangle, 150, 90, 0.14f, 30, 0.55f, 0.25f));
    Add(SE::win, Tone(Wave::Triangle, 523, 523, 0.6f, 5, 0.45f, 0, {0, 4, 7, 12}));
    Add(SE::win_allCombo, Tone(Wave::Triangle, 523, 523, 0.9f, 4, 0.45f, 0, {0, 4, 7, 12, 16, 19}));
    Add(SE::sfx_coins, Tone(Wave::Sine, 1760, 1760, 0.22f, 14, 0.3f, 0, {0, 7}));
    Add(SE::regret, Tone(Wave::Sine, 880, 330, 0.3f, 8, 0.35f));
    Add(SE::stir, Tone(Wave::Noise, 0, 0, 0.25f, 12, 0.25f));
    // Each combo grade two semitones above the last.
    Graded(SE::combo_1, SE::combo_6, [](float g) {
        // Twelve semitones double the frequency, so grade 1 is 440 Hz, grade 4 about 622 Hz and
        // grade 6 about 784 Hz. g is a float, so the division by 12 keeps its fraction.
        const float f = 440.0f * std::pow(2.0f, (g - 1) * 2 / 12);
        return Tone(Wave::Triangle, f, f, 0.18f + 0.03f * g, 10, 0.4f, 0, {0, 7});
    });
    Graded(SE::collide_01, SE::collide_08, [](float g) {
        // From grade 1 to 8 the start rises from 2720 to 3560 and the volume from 0.2 to 0.55,
        // while the end stays at 1800, so harder hits drop further.
        return Tone(Wave::Sine, 2600 + 120 * g, 1800, 0.05f, 70, 0.15f + 0.05f * g, 0.35f);
    });
    Graded(SE::hit_01, SE::hit_08, [](float g) {
        return Tone(Wave::Triangle, 700 + 40 * g, 300, 0.08f, 45, 0.2f + 0.06f * g, 0.4f);
    });
    Graded(SE::inpocket_01, SE::inpocket_07,
           [](float g) { return Tone(Wave::Triangle, 110 + 6 * g, 60, 0.2f + 0.03f * g, 14, 0.55f, 0.3f); });
}
