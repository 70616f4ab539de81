#pragma once
// The trash bin's volume: walking into it with the garbage item in the hand bins the item, with the
// lid opening, the garbage falling in and the lid closing over one second.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "game/stocking/inventory.h"

namespace game {

class TrashBinTrigger : public engine::Component {
public:
    std::vector<engine::Handle<engine::Object>> Trash;  ///< element 0: the garbage shown falling in
    engine::Handle<engine::Animator> TrashBinLid;
    engine::Handle<Inventory> PlyInventory;
    std::vector<engine::SoundClip> clip;  ///< lid opening, garbage dropping, lid closing
    engine::Handle<engine::AudioSource> audioSource;

    ENGINE_INSPECT(TrashBinTrigger, Trash, TrashBinLid, PlyInventory, clip, audioSource)

    static constexpr int kGarbageItem = 5;  ///< the item database's garbage
    static constexpr float kStepSeconds = 0.5f;
    static constexpr engine::Vec3 kFallingTrash{0, 0.776f, 0};

protected:
    void onTriggerEnter(engine::Object& other) override;

private:
    engine::Routine binning();
    void play(size_t index);
    void lid(const char* state);
};

}  // namespace game
