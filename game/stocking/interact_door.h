#pragma once
// Swinging doors: the door's animation player (named clips that turn its leaves with tweens), the
// door itself (opens towards a side, closes, rattles while locked, with its sounds), and the side
// trigger that opens a door towards the side the player stands on.
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/tween/tween.h"
#include "game/core/interactable_door.h"

namespace game {

/// One clip of a door: where each leaf turns to, how long it takes and with which ease. A clip with
/// a rattle shakes the leaves where they are instead (a locked door being tried).
struct DoorClip {
    std::string name;
    std::vector<engine::Vec3> leafAngles;  ///< local Euler degrees of each leaf at the end
    float seconds = 1;
    engine::Ease ease = engine::Ease::InOutSine;
    float rattle = 0;  ///< degrees of shake about the hinge axis; 0 turns the leaves instead
    ENGINE_RECORD(name, leafAngles, seconds, ease, rattle)
};

/// The door's animation player: plays its clips on its leaves.
class DoorAnimation : public engine::Component {
public:
    std::vector<engine::Handle<engine::Object>> leaves;
    std::vector<DoorClip> clips;
    ENGINE_INSPECT(DoorAnimation, leaves, clips)
    ENGINE_METHODS(DoorAnimation, Play, isPlaying)

    /// Starts the clip, ending whatever played; an unknown clip is an error and plays nothing.
    void Play(const std::string& clip);
    /// A clip is still turning or shaking a leaf.
    bool isPlaying() const;

private:
    const DoorClip* find(const std::string& name) const;
    std::vector<engine::TweenHandle> running_;
};

class Door : public InteractableDoor {
public:
    bool isDoorOpen = false;
    engine::Handle<DoorAnimation> animationDoor;
    std::string openNameA, openNameB, closeNameA, closeNameB, tryOpenName;
    bool locked = false;
    engine::SoundClip openSound, closeSound, tryOpenSound, unlockSound;
    int keyID = 0;
    int state = 0;  ///< 0 closed, 1 opened towards side A, 2 opened towards side B
    int locksCount = 0;

    ENGINE_INSPECT(Door, isDoorOpen, animationDoor, openNameA, openNameB, closeNameA, closeNameB, tryOpenName,
                   locked, openSound, closeSound, tryOpenSound, unlockSound, keyID, state, locksCount)
    ENGINE_METHODS(Door, InteractDoor)

    /// Opens a closed door towards side A (side 0) or side B (any other side), closes an open one,
    /// and only rattles a locked one. Ignored while the door is still moving.
    void InteractDoor(int side) override;

    static constexpr int kClosed = 0, kOpenA = 1, kOpenB = 2;

private:
    void playSound(const engine::SoundClip& clip);
    void playClip(const std::string& clip);
};

/// A side of a door: interacting here opens the door towards this side.
class DoorSiders : public engine::Component {
public:
    engine::Handle<Door> genDoor;
    int doorSideID = 0;
    ENGINE_INSPECT(DoorSiders, genDoor, doorSideID)
    ENGINE_METHODS(DoorSiders, InteractWithDoor)

    void InteractWithDoor();
};

}  // namespace game
