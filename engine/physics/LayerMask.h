#pragma once
// Layer names (a project table the game fills) and layer masks built from them.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The project's names for layers 0-31. Layers 0, 1, 2, 4 and 5 start with the built-in names
// "Default", "TransparentFX", "Ignore Raycast", "Water" and "UI"; the game names the others.
class LayerNames {
  public:
    static constexpr int kLayerCount = 32;
    // An empty name clears the layer's name. Out-of-range layers are logged and ignored.
    static void Set(int layer, std::string name);
    static const std::string& Get(int layer);
    // The first layer with this name, or -1.
    static int Find(std::string_view name);
    // Back to the built-in names only.
    static void Reset();
};

// A set of layers as bits (layer n is bit 1 << n); converts to and from int.
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }

    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> layerNames);
    static int GetMask(const std::vector<std::string>& layerNames);
    template <typename... Names>
    static int GetMask(const Names&... layerNames) {
        return GetMask({std::string_view(layerNames)...});
    }
    // The layer number of a name, or -1.
    static int NameToLayer(std::string_view layerName);
    // The name of a layer ("" when unnamed or out of range).
    static std::string LayerToName(int layer);
};

}  // namespace engine
