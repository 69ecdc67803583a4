#pragma once

#include "platform/engine/Vector3.hpp"

namespace engine {

// A rotation, as a unit quaternion. Left-handed axes (+x right, +y up, +z into the screen); a
// positive angle about +z turns counter-clockwise on screen. All angles are in degrees.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // The rotation about z, then about x, then about y: Euler(0,y,0) * Euler(x,0,0) * Euler(0,0,z).
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Turns by angle about axis; a zero axis gives the identity.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // The rotation whose local +z points along forward and whose local +y is as close to up as
    // possible. A zero forward gives the identity; a forward parallel to up gives the shortest
    // turn from +z onto forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    // The shortest turn that takes the direction from onto the direction to.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // The opposite turn; for a non-unit quaternion, the conjugate over the squared norm.
    static Quaternion Inverse(Quaternion q);

    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle between the two rotations, in [0, 180].
    static float Angle(Quaternion a, Quaternion b);
    // Spherical interpolation along the shorter arc; t is clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised component-wise interpolation along the shorter arc; t is clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    // Turns from toward to by at most maxDegreesDelta, never past it.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // Scaled to norm 1; a (near) zero quaternion gives the identity.
    Quaternion normalized() const;
    // The Euler angles that Euler() turns back into this rotation, each in [0, 360).
    Vector3 eulerAngles() const;

    // Composition: (a * b) turns by b first, then by a.
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates the vector; q must be a unit quaternion.
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        const Vector3 axis{q.x, q.y, q.z};
        const Vector3 t = Vector3::Cross(axis, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(axis, t);
    }
    // Approximate: the same rotation up to float rounding (dot above 1 - 1e-6).
    friend constexpr bool operator==(Quaternion a, Quaternion b) {
        return Dot(a, b) > 1.0f - 1e-6f;
    }
};

} // namespace engine
