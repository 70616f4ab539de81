/*
 * Turns a player's interaction into a door movement with sound. A side trigger passes its side
 * number to the door, which picks a clip name and a sound from its lock and state, and the
 * animation player turns that clip into one tween per leaf. The door's state changes as soon as a
 * clip is started, not when it ends, so the player's running tweens are what tells whether the
 * door is still moving.
 */
#include "game/stocking/interact_door.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"

namespace game {

// ---- the animation player ----------------------------------------------------------------------

const DoorClip* DoorAnimation::find(const std::string& name) const {
    auto it = std::find_if(clips.begin(), clips.end(), [&](const DoorClip& c) { return c.name == name; });
    return it == clips.end() ? nullptr : &*it;
}

void DoorAnimation::Play(const std::string& clip) {
    const DoorClip* c = find(clip);
    if (!c) {
        world().log().error("DoorAnimation on '" + object().name() + "' has no clip '" + clip + "'");
        return;
    }
    // Old tweens must end first, or two of them would turn the same leaf towards different angles.
    for (auto& t : running_) t.kill();
    running_.clear();
    auto& tweens = world().service<engine::Tweens>();
    for (size_t i = 0; i < leaves.size(); ++i) {
        engine::Object* leaf = leaves[i].get();
        if (!leaf) continue;
        if (c->rattle != 0) {
            running_.push_back(tweens.shakeRotation(*leaf, c->seconds, {0, c->rattle, 0}));
            continue;
        }
        if (i >= c->leafAngles.size()) continue;  // a clip may leave some leaves where they are
        // The tween turns to a world rotation; the clip says where the leaf stands in its frame.
        engine::Quat frame = leaf->parent() ? leaf->parent()->rotation() : engine::Quat::identity();
        // Parent rotation times local rotation gives the world target: a parent turned 90 degrees
        // about the hinge axis and a leaf angle of 30 about it make 120.
        engine::Quat to = frame * engine::Quat::euler(c->leafAngles[i]);
        auto handle = tweens.rotate(*leaf, to, c->seconds);
        handle.setEase(c->ease);
        running_.push_back(handle);
    }
}

bool DoorAnimation::isPlaying() const {
    // Finished handles stay in the list until the next Play, so each one is asked rather than the
    // list's size.
    return std::any_of(running_.begin(), running_.end(),
                       [](const engine::TweenHandle& t) { return t.isActive(); });
}

// ---- the door ----------------------------------------------------------------------------------

void Door::InteractDoor(int side) {
    // Without this, a second call in mid-swing would start the opposite clip, because state
    // already holds the end position.
    if (animationDoor && animationDoor->isPlaying()) return;
    // Either the flag or a nonzero count locks the door. State is left alone, so a door locked
    // while open stays open.
    if (locked || locksCount != 0) {
        playSound(tryOpenSound);
        playClip(tryOpenName);
        return;
    }
    if (state == kClosed) {
        playSound(openSound);
        isDoorOpen = true;
        bool towardsA = side == 0;
        playClip(towardsA ? openNameA : openNameB);
        state = towardsA ? kOpenA : kOpenB;
        return;
    }
    playSound(closeSound);
    isDoorOpen = false;
    // Closing follows the side the door was opened to, not the side of the caller: state 2 plays
    // closeNameB even when side is 0.
    playClip(state == kOpenA ? closeNameA : closeNameB);
    state = kClosed;
}

void Door::playSound(const engine::SoundClip& clip) {
    if (!clip) return;
    if (auto* source = get<engine::AudioSource>()) {
        source->playOneShot(clip);
    } else {
        world().log().error("Door on '" + object().name() + "' has no AudioSource for '" + clip.name + "'");
    }
}

void Door::playClip(const std::string& clip) {
    if (DoorAnimation* anim = animationDoor.get()) {
        anim->Play(clip);
    } else {
        world().log().error("Door on '" + object().name() + "' has no animationDoor to play '" + clip + "'");
    }
}

// ---- a side of the door ------------------------------------------------------------------------

void DoorSiders::InteractWithDoor() {
    if (Door* door = genDoor.get()) {
        door->InteractDoor(doorSideID);
    } else {
        world().log().error("DoorSiders on '" + object().name() + "' has no genDoor");
    }
}

}  // namespace game
