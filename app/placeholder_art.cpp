/*
 * Turns a name into a colour by reading hue, saturation and value out of its hash and converting
 * them to RGB; a second function multiplies two colours for tinting.
 */
#include "app/placeholder_art.h"

#include <cmath>

#include "app/name_hash.h"

namespace client {

engine::Color pictureColor(std::string_view name) {
    uint32_t h = nameHash(name);
    float hue = static_cast<float>(h % 360) / 60.f;  // sextant 0..6
    float sat = 0.35f + static_cast<float>((h >> 9) % 30) / 100.f;
    float val = 0.70f + static_cast<float>((h >> 17) % 25) / 100.f;
    // x is the middle channel and m lifts all three. With hue 1.5, x is half of c, so case 1 gives
    // r = c/2 + m, g = c + m, b = m.
    float c = val * sat, x = c * (1 - std::fabs(std::fmod(hue, 2.f) - 1)), m = val - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    return {r + m, g + m, b + m, 1};
}

engine::Color tinted(engine::Color a, engine::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace client
