/*
 * Copies the pairs of Layers into the engine's own layer table.
 */
#include "data/config/Constances.h"

#include "engine/physics/LayerMask.h"

void ProjectLayers::Register() {
    for (const auto& [name, layer] : Layers)
        engine::LayerNames::Set(layer, std::string(name));
}
