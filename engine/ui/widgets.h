#pragma once
// The UI widget model: canvases, rectangles and widgets, read by the desktop client and the headless
// runner. Positions are canvas units (a 1920 x 1080 reference canvas, y up, origin bottom left).
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/picture.h"

namespace engine {

/// Root of a UI tree. Higher sortOrder draws on top.
class Canvas : public Component {
public:
    int sortOrder = 0;
    Vec2 referenceSize{1920, 1080};
    ENGINE_INSPECT(Canvas, sortOrder)
};

/// A widget's rectangle inside its parent's rectangle. The object's local position (x, y) is the offset
/// of the pivot from the anchor point; its z rotation turns the widget (a wheel, a needle).
class UiRect : public Component {
public:
    Vec2 anchor{0.5f, 0.5f};  ///< 0..1 inside the parent rect
    Vec2 pivot{0.5f, 0.5f};   ///< 0..1 inside this rect
    Vec2 size{100, 100};      ///< canvas units
    ENGINE_INSPECT(UiRect, anchor, pivot, size)
};

enum class TextAlign { Left, Center, Right };

/// Text may carry the tags the game writes: <color=#RRGGBB>..</color>, <s>..</s>, <b>..</b>.
class Text : public Component {
public:
    std::string text;
    Color color = Color::white();
    float fontSize = 36;
    TextAlign align = TextAlign::Center;
    bool raycastTarget = false;  ///< blocks pointer hits on what lies below
    ENGINE_INSPECT(Text, text, color, fontSize, raycastTarget)
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Component {
public:
    Picture picture;
    Color color = Color::white();
    FillMethod fillMethod = FillMethod::Horizontal;
    bool filled = false;        ///< draw only fillAmount of the picture
    bool raycastTarget = true;  ///< blocks pointer hits on what lies below

    float fillAmount() const { return fillAmount_; }
    /// Clamped to [0, 1].
    void setFillAmount(float v) { fillAmount_ = clamp01(v); }
    /// Sizes the rect to the picture's native size.
    void setNativeSize();

    ENGINE_INSPECT(Image, picture, color, fillAmount_, filled, raycastTarget)

private:
    float fillAmount_ = 1;
};

/// A button: the click list runs on a full click; press and release lists run when a finger goes down
/// and up on it (hold-to-act buttons).
class Button : public Component {
public:
    Event<> onClick;
    Event<> onPress;
    Event<> onRelease;
    bool interactable = true;
    bool pressed = false;

    /// Active, enabled and interactable.
    bool clickable() const { return isActiveAndEnabled() && interactable; }
    /// As a finger would: does nothing unless clickable(). Returns whether it ran.
    bool click();
    bool press();
    bool release();

    ENGINE_INSPECT(Button, interactable, pressed)
};

class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Event<float> onValueChanged;

    float value() const { return value_; }
    /// Clamps (and rounds when wholeNumbers); fires onValueChanged when the value changes.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    /// Re-clamps the value after the range changed (fires when that changes it).
    void setRange(float min, float max);
    /// Value mapped to 0..1 over the range.
    float normalizedValue() const;

    ENGINE_INSPECT(Slider, minValue, maxValue, value_, wholeNumbers, interactable)

private:
    float clamped(float v) const;
    float value_ = 0;
};

class TextInput : public Component {
public:
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;
    int characterLimit = 0;  ///< 0: no limit
    bool interactable = true;
    std::string placeholder;

    const std::string& text() const { return text_; }
    /// Applies the character limit; fires onValueChanged when the text changes.
    void setText(std::string text);

    ENGINE_INSPECT(TextInput, text_, characterLimit, interactable, placeholder)

private:
    std::string text_;
};

}  // namespace engine
