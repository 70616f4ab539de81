/*
 * Builds the matrices that carry points from an object to the screen. A point passes through
 * modelOf, viewFrom and perspective in that order, so the product is written perspective *
 * viewFrom * modelOf; normals take normalMatrixOf instead. The builders share no state and start
 * from an identity matrix, setting only the entries they need.
 */
#include "app/view.h"

#include <numbers>

namespace client {

using engine::Quat;
using engine::Vec3;

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a.at(row, k) * b.at(k, col);
            r.at(row, col) = s;
        }
    return r;
}

Mat4 perspective(float fovYDegrees, float aspect, float nearClip, float farClip) {
    // Dividing by 360 halves the angle as well as turning it into radians: 90 degrees gives tan 45
    // = 1, so f = 1.
    float f = 1 / std::tan(fovYDegrees * std::numbers::pi_v<float> / 360);
    Mat4 p;
    p.at(0, 0) = f / aspect;
    p.at(1, 1) = f;
    // With near 1 and far 3 these two entries are 2 and -3: depth 1 gives (2 - 3) / 1 = -1 and
    // depth 3 gives (6 - 3) / 3 = 1.
    p.at(2, 2) = (farClip + nearClip) / (farClip - nearClip);
    p.at(2, 3) = -2 * farClip * nearClip / (farClip - nearClip);
    p.at(3, 2) = 1;  // w = depth along +z
    // Clears the identity's 1, which would otherwise make w the depth plus one.
    p.at(3, 3) = 0;
    return p;
}

Mat4 modelOf(Vec3 position, Quat rotation, Vec3 scale) {
    Vec3 axes[3] = {rotation * Vec3{scale.x, 0, 0}, rotation * Vec3{0, scale.y, 0},
                    rotation * Vec3{0, 0, scale.z}};
    Mat4 m;
    for (int c = 0; c < 3; ++c) {
        m.at(0, c) = axes[c].x;
        m.at(1, c) = axes[c].y;
        m.at(2, c) = axes[c].z;
    }
    m.at(0, 3) = position.x;
    m.at(1, 3) = position.y;
    m.at(2, 3) = position.z;
    return m;
}

Mat4 viewFrom(Vec3 position, Quat rotation) {
    // The inverse of the camera's pose: its axes become the rows.
    Vec3 axes[3] = {rotation * Vec3::right(), rotation * Vec3::up(), rotation * Vec3::forward()};
    Mat4 v;
    for (int r = 0; r < 3; ++r) {
        v.at(r, 0) = axes[r].x;
        v.at(r, 1) = axes[r].y;
        v.at(r, 2) = axes[r].z;
        v.at(r, 3) = -engine::dot(axes[r], position);
    }
    return v;
}

Mat3 normalMatrixOf(Quat rotation, Vec3 scale) {
    // Rotation times the inverse scale: the inverse transpose of rotation times scale.
    auto inv = [](float s) { return s == 0 ? 0.f : 1 / s; };
    // An axis scaled to 0 yields a zero column instead of infinity.
    Vec3 axes[3] = {rotation * Vec3{inv(scale.x), 0, 0}, rotation * Vec3{0, inv(scale.y), 0},
                    rotation * Vec3{0, 0, inv(scale.z)}};
    Mat3 n;
    for (int c = 0; c < 3; ++c) {
        n.m[c * 3 + 0] = axes[c].x;
        n.m[c * 3 + 1] = axes[c].y;
        n.m[c * 3 + 2] = axes[c].z;
    }
    return n;
}

Vec3 projectPoint(const Mat4& m, Vec3 p) {
    float out[4];
    for (int r = 0; r < 4; ++r) out[r] = m.at(r, 0) * p.x + m.at(r, 1) * p.y + m.at(r, 2) * p.z + m.at(r, 3);
    return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

float worldUnitsPerPixel(float distance, float fovYDegrees, float viewportHeight) {
    if (viewportHeight <= 0) return 0;
    // At 90 degrees, distance 10 and 1000 pixels this is 20 / 1000 = 0.02.
    return 2 * distance * std::tan(fovYDegrees * std::numbers::pi_v<float> / 360) / viewportHeight;
}

}  // namespace client
