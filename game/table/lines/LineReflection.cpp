/*
 * Finds where a ball sent along a line meets a cushion, and the mirrored segment from there. The
 * result is empty when nothing is hit or the first hit is not tagged as an edge.
 */
#include "table/lines/LineReflection.h"

#include "core/Tools.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "table/TableLayers.h"

std::optional<LineReflection> LineReflection::Cast(const engine::Vector3& from,
                                                   const engine::Vector3& direction, float castLength,
                                                   const std::function<float(float)>& length) {
    engine::RaycastHit hit;
    if (!Tools::SphereCast(from, direction, hit, castLength)) return std::nullopt;
    if (!hit.gameObject() || !hit.gameObject()->CompareTag(TableTags::Edge)) return std::nullopt;
    const engine::Vector3 n = hit.normal;
    // n turned about the up axis by the angle from the incoming direction reversed to n: the mirror
    // image of the incoming direction.
    const engine::Vector3 r =
        (engine::Quaternion::AngleAxis(Tools::Angle_360(-direction, n), engine::Vector3::up) * n)
            .normalized();
    LineReflection reflection;
    // Half a unit, the ball's radius, out from the contact point gives its centre.
    reflection.start = hit.point + n * 0.5f;
    reflection.hitDistance = hit.distance;
    float segment = length(hit.distance);
    engine::RaycastHit second;
    // The cast reaches no further than the segment, so a hit can only shorten it.
    if (Tools::SphereCast(reflection.start, r, second, segment)) segment = second.distance;
    reflection.end = reflection.start + r * segment;
    return reflection;
}
