/*
 * Bins the garbage item when the player walks in holding it: the hand empties at once, while a
 * routine runs the lid, the sounds, the falling garbage, the dirt bar and the cleaning count in
 * two half-second steps.
 */
#include "game/cleaning/trash_bin_trigger.h"

#include "engine/core/world.h"
#include "game/cleaning/cleaning_links.h"

namespace game {

void TrashBinTrigger::onTriggerEnter(engine::Object& other) {
    if (!other.compareTag("Player")) return;
    Inventory* hand = PlyInventory.get();
    if (!hand || hand->CurrentItemID != kGarbageItem) return;
    startRoutine("binning", binning());
    // The carried item goes into the bin: the hand is empty and its drop button hides.
    hand->RemoveItem();
}

engine::Routine TrashBinTrigger::binning() {
    play(0);
    lid("TrashBinLidOpen");
    co_await engine::Wait{kStepSeconds};
    lowerDirtBar(world());
    engine::Object* falling = Trash.empty() ? nullptr : Trash[0].get();
    if (falling) {
        falling->setLocalPosition(kFallingTrash);
        falling->setActive(true);
    }
    play(1);
    co_await engine::Wait{kStepSeconds};
    play(2);
    lid("TrashBinLidClose");
    // Looked up again after the wait, as the object may have been destroyed in the meantime.
    if (falling = Trash.empty() ? nullptr : Trash[0].get(); falling) falling->setActive(false);
    countGarbageCleaned(world());
}

void TrashBinTrigger::play(size_t index) {
    // A missing sound is skipped, so the rest of the sequence still runs.
    if (index >= clip.size() || !clip[index]) return;
    if (audioSource) audioSource->playOneShot(clip[index]);
}

void TrashBinTrigger::lid(const char* state) {
    if (TrashBinLid) TrashBinLid->play(state);
}

}  // namespace game
