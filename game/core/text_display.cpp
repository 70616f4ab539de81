#include "game/core/text_display.h"

#include "engine/core/world.h"
#include "game/core/sound_manager.h"

namespace game {

void stopTypingSound() {
    if (SoundManager* sm = SoundManager::Instance.get(); sm && sm->TypingSource) sm->TypingSource->stop();
}

void TextDisplay::restart() {
    // One routine at a time: the one stopped here would otherwise leave its sound running.
    stopRoutine("typing");
    stopTypingSound();
    if (!textLegacy) {
        world().log().error("TextDisplay on '" + object().name() + "' has no text label attached");
        return;
    }
    startRoutine("typing", typing());
}

void TextDisplay::onDisable() {
    stopRoutine("typing");
    stopTypingSound();
}

engine::Routine TextDisplay::typing() {
    co_await engine::Wait{initialDelay};
    if (SoundManager* sm = SoundManager::Instance.get()) sm->playTypingSound();
    // The length is read at each step: a text replaced while typing goes on from the same position.
    for (size_t n = 0; n <= displayText.size(); ++n) {
        // A speed of 0 or less shows the whole text at once, for one step like any other.
        if (displaySpeed <= 0) n = displayText.size();
        if (textLegacy) textLegacy->text = displayText.substr(0, n);
        co_await engine::Wait{displaySpeed > 0 ? 1 / displaySpeed : 0};
    }
    stopTypingSound();
}

}  // namespace game
