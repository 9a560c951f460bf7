/*
 * Copies vectors, quaternions and poses between engine and Bullet types component by component,
 * without changing axes or units.
 */
#pragma once
// Engine-internal: conversions between the engine's math types and Bullet's.
#include <btBulletDynamicsCommon.h>

#include "engine/core/math/Math.h"

namespace engine::detail {

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vector3 ToEngine(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion ToEngine(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
// btTransform takes the rotation first, the reverse of the order here.
inline btTransform ToBt(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

}  // namespace engine::detail
