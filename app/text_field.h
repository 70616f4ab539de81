#pragma once
// The text box that edits the focused text field: an ImGui input over the field's rectangle, so the
// player gets a caret, selection and clipboard. The engine keeps the focus (a touch on the field
// gives it, Return or a touch elsewhere ends it); the text goes into the field as it is typed.
#include <string>

#include "app/gui_context.h"
#include "engine/core/handle.h"
#include "engine/ui/ui_service.h"

namespace client {

class TextField {
public:
    /// Shows the box over `focused` (laid out at `box`), or nothing when no field is focused.
    void show(engine::TextInput* focused, const engine::UiBox* box, float screenHeight, const Fonts& fonts);
    /// Keys and typed text belong to the box, not to the game.
    bool typing() const { return field_ && active_; }

private:
    engine::Handle<engine::TextInput> field_;
    std::string buffer_;
    bool wantFocus_ = false;
    bool active_ = false;
};

}  // namespace client
