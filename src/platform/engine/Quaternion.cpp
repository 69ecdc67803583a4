/*
 * Builds rotations from angles, axes or directions, blends between them and reads Euler angles
 * back. Euler multiplies three AngleAxis turns, while LookRotation makes three perpendicular axes
 * for FromAxes and falls back to FromToRotation when up gives no sideways direction. Slerp and
 * RotateTowards both end in SlerpUnclamped, one with a clamped t, the other with a t taken from
 * Angle. Since q and -q are the same rotation, Angle and the blends look at the sign or size of
 * Dot to go the shorter way.
 */
#include "platform/engine/Quaternion.hpp"

#include <cmath>

namespace engine {
namespace {

// Wraps an angle in degrees into [0, 360).
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    const auto result = static_cast<float>(wrapped);
    // Narrowing can round up to the excluded end: -1e-9 becomes 359.999999999 as a double but 360
    // as a float, so it is returned as 0.
    return result >= 360.0f ? 0.0f : result;
}

// The rotation whose local axes are the given orthonormal columns.
Quaternion FromAxes(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    if (trace > 0.0f) {
        // The trace is 4w² - 1, so s is 4w; the identity axes have trace 3, giving s = 4 and w =
        // 1.
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        return Quaternion{(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s}
            .normalized();
    }
    // With w small, dividing by it would magnify rounding errors, so the largest diagonal entry
    // picks x, y or z as the divisor instead. A half turn about x has diagonal 1, -1, -1, so s = 4
    // and x = 1.
    if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        return Quaternion{0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s}
            .normalized();
    }
    if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        return Quaternion{(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s}
            .normalized();
    }
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    return Quaternion{(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s}.normalized();
}

} // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    return AngleAxis(yDegrees, Vector3::up()) * AngleAxis(xDegrees, Vector3::right()) *
           AngleAxis(zDegrees, Vector3::forward());
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.normalized();
    if (unit == Vector3::zero()) return identity();
    // A unit quaternion holds the sine and cosine of half the angle: 90 degrees gives w = cos 45 =
    // 0.7071.
    const double half = static_cast<double>(degrees) * Mathf::Deg2Rad * 0.5;
    const auto s = static_cast<float>(std::sin(half));
    return {unit.x * s, unit.y * s, unit.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    const Vector3 side = Vector3::Cross(up, f);
    // The cross product vanishes when up is parallel to f, leaving no right axis to normalise.
    // Because up is not normalised first, a very short up takes this path too.
    if (side.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
    const Vector3 right = side.normalized();
    // Since f and right are perpendicular unit vectors, their cross product already has length 1.
    return FromAxes(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    const float cosine = Vector3::Dot(a, b);
    if (cosine >= 1.0f - 1e-6f) return identity();
    // For opposite directions both the cross product and 1 + cosine approach zero, so the formula
    // below has no axis. Any perpendicular axis gives a valid half turn; up replaces right when a
    // lies along x.
    if (cosine <= -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 axis = Vector3::Cross(a, b);
    // The parts (sin, 1 + cos) are proportional to the sine and cosine of the half angle, so no
    // trigonometry is needed: at 90 degrees (1, 1) normalises to (0.7071, 0.7071).
    return Quaternion{axis.x, axis.y, axis.z, 1.0f + cosine}.normalized();
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float norm = Dot(q, q);
    if (norm == 0.0f) return identity();
    return {-q.x / norm, -q.y / norm, -q.z / norm, q.w / norm};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const float cosine = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    // This cutoff treats rotations less than about 0.16 degrees apart as equal.
    if (cosine > 1.0f - 1e-6f) return 0.0f;
    return std::acos(cosine) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    double cosine = Dot(a, b);
    double sign = 1.0;
    // Negating one end keeps its rotation but puts both on the same half of the sphere, which
    // makes the arc the shorter one.
    if (cosine < 0.0) {
        cosine = -cosine;
        sign = -1.0;
    }
    double weightA = 1.0 - t;
    double weightB = t;
    // Near-equal ends have a sine close to zero, so they keep the linear weights and rely on the
    // final normalisation.
    if (cosine < 0.9995) {
        const double theta = std::acos(cosine);
        const double sine = std::sin(theta);
        weightA = std::sin((1.0 - t) * theta) / sine;
        weightB = std::sin(t * theta) / sine;
    }
    weightB *= sign;
    const auto mix = [&](float p, float q) {
        return static_cast<float>(weightA * p + weightB * q);
    };
    return Quaternion{mix(a.x, b.x), mix(a.y, b.y), mix(a.z, b.z), mix(a.w, b.w)}.normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    const float c = Mathf::Clamp01(t);
    const float weightB = Dot(a, b) < 0.0f ? -c : c;
    const float weightA = 1.0f - c;
    return Quaternion{weightA * a.x + weightB * b.x, weightA * a.y + weightB * b.y,
                      weightA * a.z + weightB * b.z, weightA * a.w + weightB * b.w}
        .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Handles the zero that would otherwise be a divisor. Elsewhere the step is a fraction of the
    // gap: 30 degrees allowed out of 90 gives t = 1/3.
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::normalized() const {
    const float norm = std::sqrt(Dot(*this, *this));
    if (norm < 1e-6f) return identity();
    return {x / norm, y / norm, z / norm, w / norm};
}

Vector3 Quaternion::eulerAngles() const {
    const double norm = std::sqrt(static_cast<double>(Dot(*this, *this)));
    if (norm == 0.0) return Vector3::zero();
    const double qx = x / norm, qy = y / norm, qz = z / norm, qw = w / norm;

    // The rotation matrix entries that Euler's z-x-y order exposes.
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    constexpr double toDegrees = 180.0 / 3.14159265358979323846;
    // Rounding can push the entry just past 1 or -1, where asin returns NaN.
    const double sinX = std::fmax(-1.0, std::fmin(1.0, -m12));
    const double angleX = std::asin(sinX);
    double angleY = 0.0;
    double angleZ = 0.0;
    // Both arguments of each atan2 carry a factor cos x, so within about 0.06 degrees of straight
    // up or down they are mostly rounding noise.
    if (std::fabs(sinX) < 0.9999995) {
        angleY = std::atan2(m02, m22);
        angleZ = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: y and z turn about the same axis, so z takes none of it.
        angleY = std::atan2(-m20, m00);
    }
    return {WrapDegrees(angleX * toDegrees), WrapDegrees(angleY * toDegrees),
            WrapDegrees(angleZ * toDegrees)};
}

} // namespace engine
