#pragma once
// Puts solids together into one model part: each solid is a shape mesh (app/mesh.h) sized, turned
// and moved into place, in one colour.
#include "app/models/model.h"

namespace client::models {

using engine::Quat;
using engine::Vec3;

/// An RGB colour from 0..255 components, for readable recipes.
constexpr Vec3 rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f};
}

class PartBuilder {
public:
    /// A box of that size centred at `centre`.
    PartBuilder& box(Vec3 centre, Vec3 size, Vec3 colour, Quat rotation = {});
    /// An ellipsoid with these diameters.
    PartBuilder& ball(Vec3 centre, Vec3 size, Vec3 colour, Quat rotation = {});
    /// A cylinder along its y, `size.y` long.
    PartBuilder& cylinder(Vec3 centre, Vec3 size, Vec3 colour, Quat rotation = {});
    /// A capsule along its y: `length` end to end, `width` across.
    PartBuilder& capsule(Vec3 centre, float width, float length, Vec3 colour, Quat rotation = {});
    /// A cone along its y from a base of that diameter centred at `centre` to a point `height` above it.
    PartBuilder& cone(Vec3 centre, float diameter, float height, Vec3 colour, Quat rotation = {});

    /// The part made so far, moving about `pivot`.
    ModelPart part(Vec3 pivot = {}, Motion motion = Motion::Fixed, float side = 1, bool tinted = false);

private:
    void add(const struct RawMesh& mesh, Vec3 centre, Vec3 size, Vec3 colour, Quat rotation);
    ModelPart part_;
};

/// Rotation helpers in degrees.
inline Quat pitch(float degrees) { return Quat::euler({degrees, 0, 0}); }
inline Quat yaw(float degrees) { return Quat::euler({0, degrees, 0}); }
inline Quat roll(float degrees) { return Quat::euler({0, 0, degrees}); }

/// Adds the part to the model and grows its bounds.
void addPart(Model& model, ModelPart part);

}  // namespace client::models
