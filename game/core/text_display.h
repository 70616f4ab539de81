#pragma once
// Typewriter text: after a delay it types its message letter by letter over a label, with the typing
// sound running while it types. Enabling it (again) restarts from the first letter; disabling it stops
// the sound.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace game {

class TextDisplay : public engine::Component {
public:
    std::string displayText = "Well Done!";  ///< may change while typing: typing goes on with the new text
    float displaySpeed = 80;                 ///< letters per second; 0 or less shows the whole text at once
    float initialDelay = 1;
    engine::Handle<engine::Text> textLegacy;

    ENGINE_INSPECT(TextDisplay, displayText, displaySpeed, initialDelay, textLegacy)

    /// Starts typing from the first letter, stopping any typing still running.
    void restart();

protected:
    void onEnable() override { restart(); }
    void onDisable() override;

private:
    engine::Routine typing();
};

/// Stops the typing sound of the live sound player, if any.
void stopTypingSound();

}  // namespace game
