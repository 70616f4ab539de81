/*
 * Tests the two sound players: SoundManager, which plays clicks by number along with typing,
 * generic clips and music, and MBG_SoundManager, which finds its clips by name. What was played is
 * read from the history of the Audio service, cleared where a test needs a fresh start. Both
 * players keep a single instance, and the tests check that the first one stays when another is
 * created.
 */
#include <gtest/gtest.h>

#include "tests/game/core/core_fixtures.h"

namespace game {
namespace {

using testing::playedClips;

TEST(SoundManager, PlaysClicksByNumberAndNothingButMusicWhenSoundIsOff) {
    engine::testing::World w;
    auto& sm = testing::makeSoundManager(w.world());
    sm.playClickSound(5);
    sm.PlayGenericAudio({"splash", 0.3f});
    sm.playTypingSound();
    EXPECT_EQ(playedClips(w), (std::vector<std::string>{"click5", "splash", "typing"}));

    w->service<engine::Audio>().clearHistory();
    // The flag silences clicks, generic clips and typing, but MusicStatus does not heed it.
    sm.ActiveSound = false;
    sm.playClickSound(5);
    sm.PlayGenericAudio({"splash", 0.3f});
    sm.playTypingSound();
    sm.MusicStatus(true);
    EXPECT_EQ(playedClips(w), (std::vector<std::string>{"music"}));
    // Music is turned on and off here through the source's volume, 0.17 or 0.
    sm.PlayMusicPlay();
    EXPECT_FLOAT_EQ(sm.musicAudioSource->volume, 0.17f);
    sm.StopMusicPlay();
    EXPECT_FLOAT_EQ(sm.musicAudioSource->volume, 0.f);
}

TEST(SoundManager, AClickNumberWithoutAClipIsAnError) {
    engine::testing::World w;
    auto& sm = testing::makeSoundManager(w.world());
    // A number outside the clip list, too high or negative, logs one error and plays nothing.
    sm.playClickSound(15);
    sm.playClickSound(-1);
    EXPECT_TRUE(playedClips(w).empty());
    EXPECT_EQ(w.log().count(engine::LogLevel::Error), 2);
    sm.ClickSoundPlay();
    sm.ClickMusicPlay();
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Info, "click play sound"));
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Info, "click music sound"));
}

TEST(SoundManager, TheFirstPlayerStaysAndLaterCopiesDropThemselves) {
    engine::testing::World w;
    auto& first = testing::makeSoundManager(w.world());
    // A handle is kept and not a reference, because this copy is destroyed within the next frames
    // and the handle then tests false.
    engine::Handle<engine::Object> second(testing::makeSoundManager(w.world()).object());
    w.step(2);
    EXPECT_FALSE(second);
    EXPECT_EQ(SoundManager::Instance.get(), &first);
}

// Entries are added inside the build scope, so they are in place when the player wakes and fills
// the empty third field, audio, of each.
MBG_SoundManager& makeNamedPlayer(engine::World& w,
                                  std::vector<std::pair<std::string, std::string>> entries) {
    engine::World::BuildScope scope(w);
    auto& p = w.spawn<MBG_SoundManager>("MBG_SoundManager");
    for (auto& [name, clip] : entries) p.sounds.push_back({name, {clip, 0.4f}, {}});
    return p;
}

TEST(MBG_SoundManager, PlaysTheFirstExactNameOnly) {
    engine::testing::World w;
    // "coin" appears twice on purpose: the search stops at the first match, so coin-b is never
    // heard. "Coin" shows that case matters, and unknown or empty names play nothing.
    auto& p = makeNamedPlayer(w.world(), {{"coin", "coin-a"}, {"ding", "ding"}, {"coin", "coin-b"}});
    ASSERT_TRUE(p.sounds[0].audio) << "each entry gets its own source when the player wakes";
    struct Case {
        const char* name;
        std::vector<std::string> played;
    };
    const Case cases[] = {{"coin", {"coin-a"}}, {"ding", {"ding"}}, {"Coin", {}}, {"task", {}}, {"", {}}};
    for (const Case& c : cases) {
        w->service<engine::Audio>().clearHistory();
        p.spin_WPlay(c.name);
        EXPECT_EQ(playedClips(w), c.played) << c.name;
    }
}

TEST(MBG_SoundManager, ALaterSceneKeepsTheFirstPlayersEntries) {
    engine::testing::World w;
    w->registerScene("PetShop", [](engine::World& world) {
        makeNamedPlayer(world, {{"coin", "shop-coin"}});
    });
    // This scene brings its own player with the same entry name but another clip, so the clip
    // heard at the end tells which player survived.
    w->registerScene("spin_GamePlay", [](engine::World& world) {
        makeNamedPlayer(world, {{"coin", "battle-coin"}});
    });
    w->loadScene("PetShop");
    w.step();
    w->loadScene("spin_GamePlay");
    // The later player needs these frames to remove itself before the count.
    w.step(2);
    EXPECT_EQ(w->findComponents<MBG_SoundManager>(true).size(), 1u);
    playNamedSound(w.world(), "coin");
    EXPECT_EQ(playedClips(w), (std::vector<std::string>{"shop-coin"}));
}

}  // namespace
}  // namespace game
