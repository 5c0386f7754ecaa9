#pragma once
// Conversions between the game's math types and Bullet's, for the physics module's own sources;
// game code never sees Bullet types.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>

#include "platform/math.hpp"

namespace platform {

inline btVector3 ToBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat FromBullet(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

}  // namespace platform
