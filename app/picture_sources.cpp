/*
 * Maps the game's picture names to what is drawn for them: a glyph, a glyph with a badge, or a
 * plain colour. The table is built once, on first use, and shared by reference; the lookup walks
 * it from the top and hands back a copy of the first entry whose name matches. A name without an
 * entry gives an empty result, which the caller has to check.
 */
#include "app/picture_sources.h"

#include <algorithm>

namespace client {

namespace {
constexpr char32_t kDog = U'\U0001F436', kCat = U'\U0001F431', kParrot = U'\U0001F99C',
                   kChick = U'\U0001F424', kBird = U'\U0001F426', kFish = U'\U0001F41F',
                   kTropicalFish = U'\U0001F420', kTurtle = U'\U0001F422', kLizard = U'\U0001F98E',
                   kTin = U'\U0001F96B', kRice = U'\U0001F33E', kJar = U'\U0001FAD9', kParcel = U'\U0001F4E6',
                   kPaws = U'\U0001F43E', kBone = U'\U0001F9B4';
// Swatches for rows whose glyph and badge are both 0, where the colour is all there is to show.
constexpr engine::Color kTabOn{0.93f, 0.62f, 0.18f, 1}, kTabOff{0.45f, 0.47f, 0.52f, 1};
}  // namespace

const std::vector<PictureSource>& pictureSources() {
    // A function-local static is initialised once, even with several threads calling, and lives
    // until the program ends, so the returned reference stays valid. Rows fill PictureSource in
    // field order: name, glyph, badge, swatch, warm. That is why goldfish spells out the default
    // badge and swatch to reach warm.
    static const std::vector<PictureSource> table{
        // The catalog's products (scenes/data/catalog.json).
        {"puppy", kDog},
        {"kitten", kCat},
        {"parrot", kParrot},
        {"canary", kChick},
        {"goldfish", kFish, 0, {1, 1, 1, 1}, true},
        {"clownfish", kTropicalFish},
        {"turtle", kTurtle},
        {"iguana", kLizard},
        {"dog-food", kTin, kDog},
        {"cat-food", kTin, kCat},
        {"bird-seed", kRice, kBird},
        {"fish-flakes", kJar, kFish},
        {"cage-rack-kit", kParcel, kDog},
        {"bird-rack-kit", kParcel, kParrot},
        {"aquarium-kit", kParcel, kTropicalFish},
        {"terrarium-kit", kParcel, kLizard},
        {"food-shelf-kit", kParcel, kTin},
        // The shop's logos (scenes/data/shop.json); index 0 stands for none and is never drawn.
        {"no-logo", 0, 0, kTabOff},
        {"logo-paw", kPaws},
        {"logo-fish", kTropicalFish},
        {"logo-parrot", kParrot},
        {"logo-bone", kBone},
        // The name panel's tab backgrounds.
        {"tab-logo-on", 0, 0, kTabOn},
        {"tab-name-on", 0, 0, kTabOn},
        {"tab-logo-off", 0, 0, kTabOff},
        {"tab-name-off", 0, 0, kTabOff},
        // HUD icons.
        {"icon-stand", U'\U0001F9CD'},
        {"icon-crouch", U'\U0001F9CE'},
        {"icon-cash", U'\U0001F4B5'},
        {"icon-wallet", U'\U0001F45B'},
        {"icon-level", U'\u2B50'},
        {"icon-day", U'\U0001F4C5'},
        {"icon-clock", U'\U0001F557'},
        {"icon-dirt", U'\U0001F9F9'},
        {"icon-energy", U'\u26A1'},
        {"icon-paid", U'\u2705'},
        {"icon-delivery", U'\U0001F69A'},
        {"icon-lock", U'\U0001F512'},
    };
    return table;
}

std::optional<PictureSource> pictureSource(std::string_view name) {
    const auto& table = pictureSources();
    auto it =
        std::find_if(table.begin(), table.end(), [&](const PictureSource& s) { return s.name == name; });
    if (it == table.end()) return std::nullopt;
    return *it;
}

}  // namespace client
