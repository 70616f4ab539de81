/*
 * Checks how an audio source reports sounds to the world's audio service. take hands over the
 * sounds started since the last call, which is why tests call it to drain old entries before
 * counting new ones, while loopsPlaying holds the ids of the loops sounding now. The tests step
 * the world in small frames and compare both with the source's own state.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/audio.h"
#include "engine/core/world.h"

namespace {

// A world with one source whose clip lasts 0.5 s.
struct Speaker {
    engine::World w;
    engine::AudioSource& src = w.spawn<engine::AudioSource>("Speaker");
    Speaker() {
        src.clip = {"coin", 0.5f};
        w.step(0);  // started
    }
    void run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest whole frame, so a quotient just under 6
        // for 0.3 s still gives 6 frames.
        for (int i = 0; i < static_cast<int>(seconds / 0.05f + 0.5f); ++i) w.step(0.05f);
    }
};

TEST(AudioSource, PlaysItsClipForItsLengthInRealTimeEvenWhenTheGameIsPaused) {
    Speaker s;
    s.src.play();
    EXPECT_EQ(s.w.service<engine::Audio>().take().size(), 1u);
    s.w.setTimeScale(0);
    // With the time scale at 0 the clip still advances: 0.3 s is inside its 0.5 s, 0.6 s is past
    // it.
    s.run(0.3f);
    EXPECT_TRUE(s.src.isPlaying());
    s.run(0.3f);
    EXPECT_FALSE(s.src.isPlaying());
}

TEST(AudioSource, LoopsKeepPlayingAndPausedAudioHoldsThem) {
    Speaker s;
    s.src.loop = true;
    s.src.play();
    s.run(1.2f);
    EXPECT_TRUE(s.src.isPlaying());
    // 1.2 s is two full passes of 0.5 s plus 0.2 s; the tolerance absorbs the sum of 24 small
    // frames.
    EXPECT_NEAR(s.src.time(), 0.2f, 1e-3f);
    s.w.service<engine::Audio>().paused = true;
    s.run(1.f);
    EXPECT_NEAR(s.src.time(), 0.2f, 1e-3f);
}

TEST(AudioSource, StopsWhenItsObjectIsSwitchedOffAndMuteStartsNothing) {
    Speaker s;
    s.src.play();
    s.src.object().setActive(false);
    EXPECT_FALSE(s.src.isPlaying());
    s.src.object().setActive(true);
    // Drops the entry left by play above, so the check below sees only what the muted one-shot
    // adds.
    s.w.service<engine::Audio>().take();
    s.src.mute = true;
    s.src.playOneShot({"click", 0.1f});
    EXPECT_TRUE(s.w.service<engine::Audio>().take().empty());
}

}  // namespace

namespace {

// What the client hears of a loop: it sounds from play until stop, pause, mute, switch-off or
// destruction, and a loop unmuted while it plays is started again.
TEST(AudioSource, ALoopIsListedAsSoundingUntilItsSourceStopsOrFallsSilent) {
    // Each case silences a running loop in its own way and, where revive is set, brings it back.
    // The source must leave the list, then return under the same id with exactly one new start
    // reported.
    struct Case {
        const char* name;
        std::function<void(Speaker&)> silence;
        std::function<void(Speaker&)> revive;  // may be empty
    };
    const Case cases[] = {
        {"stop", [](Speaker& s) { s.src.stop(); }, [](Speaker& s) { s.src.play(); }},
        {"pause", [](Speaker& s) { s.src.pause(); }, [](Speaker& s) { s.src.play(); }},
        {"mute", [](Speaker& s) { s.src.mute = true; }, [](Speaker& s) { s.src.mute = false; }},
        {"switch-off", [](Speaker& s) { s.src.object().setActive(false); }, {}},
        {"destroy", [](Speaker& s) { s.w.destroy(s.src.object()); }, {}},
    };
    for (const Case& c : cases) {
        Speaker s;
        auto& audio = s.w.service<engine::Audio>();
        s.src.loop = true;
        s.src.play();
        std::vector<engine::PlayedSound> started = audio.take();
        ASSERT_EQ(started.size(), 1u) << c.name;
        ASSERT_TRUE(started[0].loop) << c.name;
        uint64_t id = started[0].source;
        EXPECT_NE(id, 0u) << c.name;
        s.run(1.2f);  // past the clip's length: a loop goes on
        EXPECT_TRUE(audio.loopsPlaying().contains(id)) << c.name;
        c.silence(s);
        s.run(0.1f);
        EXPECT_FALSE(audio.loopsPlaying().contains(id)) << c.name;
        // After the destroy case s.src refers to a destroyed component, so it must not be touched
        // from here on.
        if (!c.revive) continue;
        audio.take();
        c.revive(s);
        s.run(0.1f);
        EXPECT_TRUE(audio.loopsPlaying().contains(id)) << c.name;
        std::vector<engine::PlayedSound> again = audio.take();
        ASSERT_EQ(again.size(), 1u) << c.name << ": heard again";
        EXPECT_EQ(again[0].source, id) << c.name;
    }
}

TEST(AudioSource, OneShotsAndMutedLoopsAreNeverListedAsSounding) {
    Speaker s;
    auto& audio = s.w.service<engine::Audio>();
    s.src.play();
    s.src.playOneShot({"click", 0.1f});
    EXPECT_TRUE(audio.loopsPlaying().empty());
    // A source id of 0 marks a sound that is not tracked as a loop; this take also empties the
    // queue for the muted part.
    for (const auto& p : audio.take()) EXPECT_EQ(p.source, 0u);
    s.src.loop = true;
    s.src.mute = true;
    s.src.play();
    s.run(0.1f);
    EXPECT_TRUE(audio.loopsPlaying().empty());
    EXPECT_TRUE(audio.take().empty());
}

}  // namespace
