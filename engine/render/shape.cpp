/*
 * Times particle effects by the game clock: play stores only a start time, and queries work out
 * the rest.
 */
#include "engine/render/shape.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

void ParticleEffect::onEnable() {
    if (playOnAwake) play();
}

void ParticleEffect::play() {
    playing_ = true;
    startedAt_ = world().time().time;
}

void ParticleEffect::stop() { playing_ = false; }

float ParticleEffect::time() const {
    if (!playing_) return 0;
    // Subtracts in double before narrowing, so small steps survive a long game time.
    auto t = static_cast<float>(world().time().time - startedAt_);
    return loop ? t : std::min(t, duration);
}

bool ParticleEffect::isPlaying() const {
    return playing_ && (loop || world().time().time - startedAt_ < static_cast<double>(duration));
}

}  // namespace engine
