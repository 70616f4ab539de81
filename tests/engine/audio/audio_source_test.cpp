#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/world.h"

namespace {

struct Speaker {
    engine::World w;
    engine::AudioSource& src = w.spawn<engine::AudioSource>("Speaker");
    Speaker() {
        src.clip = {"coin", 0.5f};
        w.step(0);  // started
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.05f + 0.5f); ++i) w.step(0.05f);
    }
};

TEST(AudioSource, PlaysItsClipForItsLengthInRealTimeEvenWhenTheGameIsPaused) {
    Speaker s;
    s.src.play();
    EXPECT_EQ(s.w.service<engine::Audio>().take().size(), 1u);
    s.w.setTimeScale(0);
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
    s.w.service<engine::Audio>().take();
    s.src.mute = true;
    s.src.playOneShot({"click", 0.1f});
    EXPECT_TRUE(s.w.service<engine::Audio>().take().empty());
}

}  // namespace
