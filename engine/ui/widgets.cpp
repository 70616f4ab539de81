#include "engine/ui/widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"

namespace engine {

void Image::setNativeSize() {
    if (auto* r = object().get<UiRect>()) r->size = picture.nativeSize;
}

bool Button::click() {
    if (!clickable()) return false;
    onClick.invoke();
    return true;
}

bool Button::press() {
    if (!clickable()) return false;
    pressed = true;
    onPress.invoke();
    return true;
}

bool Button::release() {
    if (!pressed) return false;
    pressed = false;
    onRelease.invoke();
    return true;
}

float Slider::clamped(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (!wholeNumbers) return v;
    // Rounding may step past an end that is not whole; the nearest whole number inside wins.
    float first = std::ceil(lo), last = std::floor(hi);
    if (first > last) return v;  // no whole number in the range at all
    return std::clamp(std::round(v), first, last);
}

void Slider::setValue(float v) {
    float c = clamped(v);
    if (c == value_) return;
    value_ = c;
    onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) { value_ = clamped(v); }

void Slider::setRange(float min, float max) {
    minValue = min;
    maxValue = max;
    setValue(value_);
}

float Slider::normalizedValue() const {
    float span = maxValue - minValue;
    return span == 0 ? 0.f : (value_ - minValue) / span;
}

void TextInput::setText(std::string text) {
    if (characterLimit > 0) {
        // The limit counts characters, not bytes: cut at a UTF-8 character boundary.
        int chars = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
            if (++chars > characterLimit) {
                text.resize(i);
                break;
            }
        }
    }
    if (text == text_) return;
    text_ = std::move(text);
    onValueChanged.invoke(text_);
}

}  // namespace engine
