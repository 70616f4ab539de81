#pragma once
// Matrices for drawing the world (column-major, as OpenGL takes them). The world is left-handed with
// y up and the camera looks along its +z; the projection keeps that handedness on screen (x right,
// y up), so front faces, which wind outward, appear clockwise.
#include "engine/core/math.h"

namespace client {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  ///< m[column * 4 + row]

    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }
    friend Mat4 operator*(const Mat4& a, const Mat4& b);
};

struct Mat3 {
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};  ///< m[column * 3 + row]
};

/// Perspective projection onto OpenGL's clip space: depth near..far maps to -1..1.
Mat4 perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
/// World to camera space for a camera at `position` turned by `rotation`.
Mat4 viewFrom(engine::Vec3 position, engine::Quat rotation);
/// Object to world: scale, then rotate, then move.
Mat4 modelOf(engine::Vec3 position, engine::Quat rotation, engine::Vec3 scale);
/// Turns object-space normals into world space for a model of that rotation and scale.
Mat3 normalMatrixOf(engine::Quat rotation, engine::Vec3 scale);
/// A point through a projection matrix, divided by w (normalised device coordinates).
engine::Vec3 projectPoint(const Mat4& m, engine::Vec3 p);
/// The size in world units of one pixel at a distance in front of the camera.
float worldUnitsPerPixel(float distance, float fovYDegrees, float viewportHeight);

}  // namespace client
