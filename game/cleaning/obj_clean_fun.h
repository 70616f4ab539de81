#pragma once
// A piece of garbage or another cleanable mark, cleaned by the interact action: a progress bar with a
// percentage runs for `duration`, then the piece goes in a puff, lowers the dirt bar and counts
// towards the cleaning objectives.
#include <functional>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/template.h"

namespace game {

class ObjCleanFun : public engine::Component {
public:
    bool isRobber = false;   ///< counts towards the paper objective (objective 0)
    bool isGarbage = false;  ///< garbage of a wave: lowers the dirt bar, counts towards objective 1
    bool isProgressing = false;
    float duration = 2;  ///< seconds the cleaning takes
    engine::SoundClip clip;
    engine::Template CustomParticle;  ///< the puff; the game controller's poof when empty

    ENGINE_INSPECT(ObjCleanFun, isRobber, isGarbage, isProgressing, duration, clip, CustomParticle)
    ENGINE_METHODS(ObjCleanFun, OnButtonClick)

    /// Starts cleaning the piece (the interact action on the targeted piece).
    void OnButtonClick();
    /// Shows the progress and starts a run ending in `onCompletionCallback`, unless one is under way.
    void StartProgress(std::function<void()> onCompletionCallback);

    static constexpr int kPaperTarget = 14;  ///< cleaned paper pieces that complete objective 0

    /// The percentage text of a fill: fill x 100 to the nearest integer, halves to even, and "%".
    static std::string percentText(float fill);

private:
    engine::Routine progressRun(std::function<void()> done);
    void completed();
    void showProgress(bool shown);
};

}  // namespace game
