#include "table/TableLayers.h"

#include "engine/physics/Physics.h"

namespace {

bool Collides(int a, int b) {
    using namespace TableLayers;
    // Tap targets and the aids' markers are for casts only.
    if (a == BallClick || b == BallClick) return false;
    if (a == FreeBall || b == FreeBall || a == Hint || b == Hint) return false;
    // A potted ball meets only the collector (and other potted balls on it).
    if (a == IntoBag || b == IntoBag) return a == b;
    return true;
}

}  // namespace

void TablePhysics::Apply() {
    for (int a = 0; a < 32; ++a)
        for (int b = a; b < 32; ++b)
            engine::Physics::IgnoreLayerCollision(a, b, !Collides(a, b));
}
