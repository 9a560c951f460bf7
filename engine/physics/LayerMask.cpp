/*
 * Keeps one table of 32 layer names for the whole process and turns names into layer numbers and
 * bit masks. LayerNames owns every access to the table, and the LayerMask functions go through its
 * Find and Get, so a renamed layer affects later lookups but not masks already built.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The table is filled on first use, so it is ready even for calls made during static
// initialisation.
std::array<std::string, LayerNames::kLayerCount>& Names() {
    static std::array<std::string, LayerNames::kLayerCount> names = [] {
        std::array<std::string, LayerNames::kLayerCount> builtIn;
        builtIn[0] = "Default";
        builtIn[1] = "TransparentFX";
        builtIn[2] = "Ignore Raycast";
        builtIn[4] = "Water";
        builtIn[5] = "UI";
        return builtIn;
    }();
    return names;
}

bool InRange(int layer) {
    return layer >= 0 && layer < LayerNames::kLayerCount;
}

}  // namespace

void LayerNames::Set(int layer, std::string name) {
    if (!InRange(layer)) {
        Log::Errorf("Layer index {} is out of range [0...31]; its name '{}' was not set", layer, name);
        return;
    }
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

// The reference points into the table, so a later Set or Reset changes what it shows. The static
// empty string gives out-of-range layers something lasting to refer to.
const std::string& LayerNames::Get(int layer) {
    static const std::string empty;
    return InRange(layer) ? Names()[static_cast<size_t>(layer)] : empty;
}

int LayerNames::Find(std::string_view name) {
    // Unnamed layers hold an empty string, so without this test an empty name would match the
    // first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (Names()[static_cast<size_t>(i)] == name) return i;
    return -1;
}

void LayerNames::Reset() {
    auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (i != 0 && i != 1 && i != 2 && i != 4 && i != 5) names[static_cast<size_t>(i)].clear();
    // Set can rename the built-in layers too, so their names are written back.
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
}

// "Default" and "Water" give 1 | 16 = 17, and a repeated name changes nothing. The shift is
// unsigned so that layer 31 can use the top bit.
int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    unsigned bits = 0;
    for (std::string_view name : layerNames)
        if (int layer = LayerNames::Find(name); layer >= 0) bits |= 1u << layer;
    return static_cast<int>(bits);
}

int LayerMask::GetMask(const std::vector<std::string>& layerNames) {
    unsigned bits = 0;
    for (const std::string& name : layerNames)
        if (int layer = LayerNames::Find(name); layer >= 0) bits |= 1u << layer;
    return static_cast<int>(bits);
}

int LayerMask::NameToLayer(std::string_view layerName) {
    return LayerNames::Find(layerName);
}

std::string LayerMask::LayerToName(int layer) {
    return LayerNames::Get(layer);
}

}  // namespace engine
