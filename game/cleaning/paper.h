#pragma once
// Paper on the floor: a sheet the hub's paper button turns over, which shrinks away and leaves a paper
// item for the bin; and an object that shrinks and is replaced by another template.
#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/template.h"
#include "game/stocking/scene_helpers.h"

namespace game {

class Paper : public engine::Component, public Turnable {
public:
    engine::Handle<engine::Object> spawn;  ///< where the paper item appears
    ENGINE_INSPECT(Paper, spawn)
    ENGINE_METHODS(Paper, Turn, Done)

    /// The hub's paper button: the sheet stops being a target and plays "shrink".
    void Turn() override;
    /// The end of "shrink": the paper item appears at `spawn` and the sheet goes.
    void Done();
};

class PaperCleaner : public engine::Component {
public:
    engine::Handle<engine::Object> objectToScale;  ///< its own object, set on the first frame
    float targetScale = 0.1f;                      ///< fraction of the size it shrinks to
    float scaleSpeed = 1;                          ///< 1 / seconds of the shrink
    engine::Template newObjectPrefab;
    engine::SoundClip clip;
    ENGINE_INSPECT(PaperCleaner, objectToScale, targetScale, scaleSpeed, newObjectPrefab, clip)
    ENGINE_METHODS(PaperCleaner, StartIt)

    /// Shrinks the object and replaces it with newObjectPrefab; a second call while shrinking is ignored.
    void StartIt();

    static constexpr float kReplacementOffsetZ = 0.3f;

protected:
    void start() override;

private:
    engine::Routine shrink();
    bool shrinking_ = false;
};

}  // namespace game
