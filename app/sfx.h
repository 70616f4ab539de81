#pragma once
// The game's sounds, synthesised from the clip's name at start (no sound files): a recipe per kind
// of clip (coins, banknotes, the cash register, box thuds, doors, clicks, footsteps, typing, beeps,
// chimes, the shop's music loop), and for any other name the short tone of its own it always had.
#include <string_view>
#include <vector>

namespace client {

/// Which recipe a clip name is made with; Tone is the fallback for names no recipe claims.
enum class SfxKind {
    Tone,
    Coin,
    Banknote,
    Register,
    Thud,
    DoorOpen,
    DoorClose,
    DoorLocked,
    Click,
    Footstep,
    Typing,
    Beep,
    Chime,
    Refusal,
    Swish,
    Rise,
    Music
};

SfxKind sfxKindOf(std::string_view clip);

/// The clip's mono samples at that rate, -1..1, starting and ending at silence (a loop's end meets
/// its start).
std::vector<float> synthesise(std::string_view clip, int sampleRate);

}  // namespace client
