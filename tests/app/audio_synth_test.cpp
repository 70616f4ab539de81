/*
 * Checks the sound recipes and the voice mixer by measuring the samples they produce at 8000 a
 * second, with no sound device involved. The first two tests go from clip names to sfxKindOf and
 * synthesise. The others start clips on a Synth and pull frames through peak, which is also how
 * they let time pass. A play with a third argument is a loop, and keepLoops later refers to it by
 * that id.
 */
#include "app/audio_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/sfx.h"

namespace {

using client::SfxKind;
using client::Synth;

// Mixing moves every voice on by the given number of frames, so some tests call this only to pass
// time and drop the result.
float peak(Synth& s, int frames) {
    std::vector<float> out(static_cast<size_t>(frames));
    s.mix(out.data(), frames);
    float p = 0;
    for (float v : out) p = std::max(p, std::fabs(v));
    return p;
}

// The clips the shop plays (its sound table, the doors, the player's feet) and what each sounds like.
TEST(Sfx, EveryClipOfTheShopHasARecipeOfItsKind) {
    struct Case {
        const char* clip;
        SfxKind kind;
    };
    const Case cases[] = {
        {"coin", SfxKind::Coin},
        {"coin-drop", SfxKind::Coin},
        {"banknote", SfxKind::Banknote},
        {"paper-turn", SfxKind::Banknote},
        {"take-payment", SfxKind::Register},
        {"box-in-bin", SfxKind::Thud},
        {"delivery", SfxKind::Thud},
        {"door_open", SfxKind::DoorOpen},
        {"door_close", SfxKind::DoorClose},
        {"door_locked", SfxKind::DoorLocked},
        {"door_unlock", SfxKind::DoorLocked},
        {"click-soft", SfxKind::Click},
        {"click-menu", SfxKind::Click},
        {"ui-button", SfxKind::Click},
        {"cart-add", SfxKind::Click},
        {"plus-minus", SfxKind::Click},
        {"footstep0", SfxKind::Footstep},
        {"footstep3", SfxKind::Footstep},
        {"typing", SfxKind::Typing},
        {"scanner-beep", SfxKind::Beep},
        {"queue-ding", SfxKind::Chime},
        {"task-chime", SfxKind::Chime},
        {"task-step", SfxKind::Chime},
        {"action-done", SfxKind::Chime},
        {"shop-sign", SfxKind::Chime},
        {"refusal", SfxKind::Refusal},
        {"mop", SfxKind::Swish},
        {"dust-puff", SfxKind::Swish},
        {"jump-in-place", SfxKind::Rise},
        {"shop-music", SfxKind::Music},
        {"Something Else", SfxKind::Tone},
    };
    for (const Case& c : cases) EXPECT_EQ(client::sfxKindOf(c.clip), c.kind) << c.clip;
}

TEST(Sfx, EveryRecipeIsAudibleInRangeAndStartsAndEndsAtSilence) {
    for (const char* clip : {"coin", "banknote", "take-payment", "box-in-bin", "door_open", "door_close",
                             "door_locked", "click-soft", "footstep1", "typing", "scanner-beep", "queue-ding",
                             "refusal", "mop", "jump-in-place", "shop-music", "Something Else"}) {
        std::vector<float> s = client::synthesise(clip, 8000);
        ASSERT_FALSE(s.empty()) << clip;
        float loudest = 0;
        for (float v : s) loudest = std::max(loudest, std::fabs(v));
        EXPECT_GT(loudest, 0.05f) << clip;
        // A sample beyond 1 would be out of range for float audio.
        EXPECT_LE(loudest, 1.f) << clip;
        EXPECT_LT(std::fabs(s.front()), 0.05f) << clip << " clicks as it starts";
        // A loop joins its last sample to its first, so a jump here would be heard on each pass.
        EXPECT_LT(std::fabs(s.back()), 0.01f) << clip << " clicks as it ends (or loops)";
        // Samples over rate: 12000 samples would be 1.5 s, the longest an effect may last.
        float seconds = static_cast<float>(s.size()) / 8000;
        if (client::sfxKindOf(clip) == SfxKind::Music) {
            EXPECT_GT(seconds, 10) << "a music loop, not a jingle";
        } else {
            EXPECT_GE(seconds, 0.03f) << clip;
            EXPECT_LE(seconds, 1.5f) << clip << ": effects are short";
        }
    }
    // The vectors are compared sample by sample, so a recipe with noise in it must draw the same
    // noise on each call.
    EXPECT_EQ(client::synthesise("coin", 8000), client::synthesise("coin", 8000)) << "the same every time";
}

TEST(AudioSynth, LoudnessFollowsSourceAndMasterVolume) {
    Synth full(8000), half(8000), muted(8000);
    full.play("coin", 1);
    half.play("coin", 0.5f);
    muted.play("coin", 1);
    // Set after the clip has started, so the master volume has to reach voices that are already
    // playing.
    muted.setMasterVolume(0);
    // 800 frames are the first 0.1 s of the clip. Each synth is mixed from its start, so the peaks
    // compare the same stretch.
    float loud = peak(full, 800);
    EXPECT_GT(loud, 0.05f);
    EXPECT_LE(loud, 1.f);
    EXPECT_NEAR(peak(half, 800), loud / 2, loud * 0.01f);
    EXPECT_EQ(peak(muted, 800), 0);
    Synth silent(8000);
    silent.play("coin", 0);
    EXPECT_EQ(silent.playing(), 0u) << "a silent sound takes no voice";
}

TEST(AudioSynth, AOneShotEndsAfterItsSamplesAndBusyVoicesMakeWay) {
    // Room for two voices only, so that the plays further down have to compete.
    Synth s(8000, 2);
    s.play("coin", 1);
    auto length = static_cast<int>(s.samples("coin").size());
    // Stops ten samples before the end; the 20 frames mixed next run ten past it, which must free
    // the voice.
    peak(s, length - 10);
    EXPECT_EQ(s.playing(), 1u);
    peak(s, 20);
    EXPECT_EQ(s.playing(), 0u);
    EXPECT_EQ(peak(s, 100), 0);
    // The loop with id 7 takes one of the two voices, which leaves a single one for the three
    // one-shots.
    s.play("typing", 1, 7);
    for (const char* name : {"A", "B", "C"}) s.play(name, 1);
    EXPECT_EQ(s.playing(), 2u);
    s.keepLoops({7});
    EXPECT_EQ(s.playing(), 2u) << "the loop kept its voice; one-shots made way for each other";
}

TEST(AudioSynth, ALoopRepeatsUntilItsSourceStopsAndRestartsInsteadOfDoubling) {
    Synth s(8000);
    s.play("typing", 1, 3);
    auto length = static_cast<int>(s.samples("typing").size());
    peak(s, length * 3 + 100);
    EXPECT_EQ(s.playing(), 1u) << "still looping after three passes";
    // The same id again: the running loop starts over, so the count stays at one instead of rising
    // to two.
    s.play("typing", 1, 3);
    EXPECT_EQ(s.playing(), 1u);
    s.keepLoops({3});
    EXPECT_EQ(s.playing(), 1u);
    // An empty list names no loop to keep, so the last one ends.
    s.keepLoops({});
    EXPECT_EQ(s.playing(), 0u);
    EXPECT_EQ(peak(s, 100), 0);
}

}  // namespace
