#include "app/audio_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using client::Synth;

float peak(Synth& s, int frames) {
    std::vector<float> out(static_cast<size_t>(frames));
    s.mix(out.data(), frames);
    float p = 0;
    for (float v : out) p = std::max(p, std::fabs(v));
    return p;
}

TEST(AudioSynth, EachClipHasItsOwnStableToneInRange) {
    auto coin = client::toneFor("Coin");
    EXPECT_EQ(coin.frequency, client::toneFor("Coin").frequency);
    EXPECT_EQ(coin.seconds, client::toneFor("Coin").seconds);
    int differ = 0;
    for (const char* name : {"Door", "Cash", "Footstep", "Bark", "Meow", "Click"}) {
        auto t = client::toneFor(name);
        EXPECT_GE(t.frequency, 220.f);
        EXPECT_LE(t.frequency, 880.1f);
        EXPECT_GE(t.seconds, 0.12f);
        EXPECT_LE(t.seconds, 0.241f);
        differ += t.frequency != coin.frequency;
    }
    EXPECT_GE(differ, 4) << "names should mostly sound apart";
}

TEST(AudioSynth, LoudnessFollowsSourceAndMasterVolume) {
    Synth full(8000), half(8000), muted(8000);
    full.play("Coin", 1);
    half.play("Coin", 0.5f);
    muted.play("Coin", 1);
    muted.setMasterVolume(0);
    float loud = peak(full, 400);
    EXPECT_GT(loud, 0.05f);
    EXPECT_LE(loud, 1.f);
    EXPECT_NEAR(peak(half, 400), loud / 2, loud * 0.01f);
    EXPECT_EQ(peak(muted, 400), 0);
    Synth silent(8000);
    silent.play("Coin", 0);
    EXPECT_EQ(silent.playing(), 0u) << "a silent sound takes no voice";
}

TEST(AudioSynth, AToneEndsAfterItsLengthAndBusyVoicesMakeWay) {
    Synth s(8000, 2);
    s.play("Coin", 1);
    int length = static_cast<int>(client::toneFor("Coin").seconds * 8000);
    peak(s, length - 10);
    EXPECT_EQ(s.playing(), 1u);
    peak(s, 20);
    EXPECT_EQ(s.playing(), 0u);
    EXPECT_EQ(peak(s, 100), 0);
    for (const char* name : {"A", "B", "C"}) s.play(name, 1);
    EXPECT_EQ(s.playing(), 2u);
}

}  // namespace
