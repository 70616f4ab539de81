#pragma once
// The UI of a world: the widgets to draw, hit testing, and routing of the input snapshot's touches
// to buttons, sliders and text fields. Routing runs when services advance, so handlers run inside
// the frame (also at time scale 0: pause menus work).
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/service.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/widgets.h"

namespace engine {

class Input;
struct Touch;

/// One widget component laid out on screen.
struct UiWidget {
    Component* component = nullptr;  ///< an Image, Text, Button, Slider or TextInput
    UiBox box;
    template <class T>
    T* as() const {
        return dynamic_cast<T*>(component);
    }
};

/// What a pointer would act on. Exactly one widget pointer is set when the target is not empty.
struct UiTarget {
    Object* object = nullptr;
    Button* button = nullptr;
    Slider* slider = nullptr;
    TextInput* textInput = nullptr;
    explicit operator bool() const { return object != nullptr; }
};

class UiService : public Service {
public:
    explicit UiService(World& world);

    Vec2 screenSize() const;
    /// Active widgets in draw order (later on top): root canvases by sortOrder (scene order among
    /// equals), then each canvas's tree in hierarchy order. Nested canvases draw with their parent.
    std::vector<UiWidget> widgets() const;
    /// The topmost object that takes pointer hits there: an Image or Text with raycastTarget, or a
    /// button, slider or text field. Null over empty screen.
    Object* blockerAt(Vec2 screenPos) const;
    /// The button, slider or text field that a touch there would act on: the nearest one on the
    /// blocker or its ancestors. Empty over empty screen, and where that widget is not interactable.
    UiTarget topmostAt(Vec2 screenPos) const;
    /// Whether the touch is over UI or began on it (game code leaves such fingers to the UI).
    bool isPointerOverUi(int pointerId) const;
    /// The same for the primary pointer.
    bool isPointerOverUi() const;
    /// The text field being typed into, if any.
    TextInput* focusedTextInput() const { return focused_.get(); }

    void advance(float scaledDt) override;

private:
    /// A touch that began on UI; the widget it holds, if any.
    struct Press {
        int touchId = 0;
        Handle<Button> button;
        Handle<Slider> slider;
    };

    Input& input() const;
    void beginTouch(const Touch& touch, const std::vector<UiWidget>& list);
    void moveTouch(const Touch& touch, const std::vector<UiWidget>& list);
    void endTouch(const Touch& touch, const std::vector<UiWidget>& list, bool completed);
    void edit();
    void endEdit();
    Press* pressOf(int touchId);

    World& world_;
    std::vector<Press> presses_;
    Handle<TextInput> focused_;
};

}  // namespace engine
