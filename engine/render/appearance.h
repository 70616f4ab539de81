#pragma once
// How the client's full look dresses the shapes of an object: a model drawn in their place, or a
// surface (a texture) on them. The flat look (`--flat`) and headless runs ignore it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class Animator;

/// Put beside a Shape. A model fills the shape's box, keeping its proportions and standing on the
/// box's bottom, and moves with the object; the models and surfaces are the client's, by name.
class Appearance : public Component {
public:
    std::string model;        ///< e.g. "Puppy", "Customer", "Crate"; empty: the shape itself is drawn
    std::string surface;      ///< e.g. "wood", "plaster", "lamp"; empty: the shape's plain colour
    int variant = 0;          ///< picks among a model's looks (a customer's clothes and hair)
    bool castShadows = true;  ///< false for small trim whose shadow nobody would miss (bars, window frames)
    /// The box the model fills, in the object's own axes and metres; zero: the shape's box. Its middle
    /// lies at `boxCentre` from the object (a figure's model spans more than its torso's shape).
    Vec3 box;
    Vec3 boxCentre;
    /// The other parts of a figure built of shapes (head, arms, legs) that the model stands for: the
    /// full look draws none of their shapes.
    std::vector<Handle<Object>> covers;

    /// Metres per second the object moved over the last frames (smoothed), for walk cycles.
    float speed() const { return speed_; }
    /// Metres walked since it was shown: the phase of a gait, so steps keep pace with the speed.
    float walked() const { return walked_; }
    /// The animator of the object or its nearest ancestor with one, whose state poses the model.
    const Animator* animator() const;

    ENGINE_INSPECT(Appearance, model, surface, variant, castShadows, box, boxCentre, covers)

    void onEnable() override;
    void lateUpdate() override;

private:
    Vec3 last_;
    bool known_ = false;
    float speed_ = 0;
    float walked_ = 0;
};

}  // namespace engine
