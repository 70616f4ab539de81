/*
 * Exercises simulated full-screen ads and banners in a world whose time the tests advance by hand.
 * network() sets the fill rate and latency, into() records what a load answers, and the tests then
 * show, click, close or destroy the ad. Ad events arrive on a later step and not inside the call,
 * so the world has to be stepped before they are checked.
 */
#include "engine/ads/simulated_network.h"

#include <gtest/gtest.h>

#include "engine/ads/ads_service.h"
#include "engine/input/input.h"
#include "engine/testing/test_world.h"
#include "engine/ui/widgets.h"

namespace engine::ads {
namespace {

// The call count tells a load still pending from one that answered without an ad, since both leave
// ad null.
struct Loaded {
    std::shared_ptr<FullScreenAd> ad;
    std::string error;
    int calls = 0;
};

SimulatedNetwork& network(testing::World& w, float fill = 1, float latency = 1) {
    auto& n = w->service<Ads>().network();
    n.settings.fillRate = fill;
    n.settings.latency = latency;
    // With jitter a load could land off its set latency, and the checks just before and after that
    // moment would become unreliable.
    n.settings.latencyJitter = 0;
    return n;
}

// The callback keeps a reference to out, so the Loaded must outlive the load.
LoadCallback into(Loaded& out) {
    return [&out](std::shared_ptr<FullScreenAd> ad, const AdError* error) {
        ++out.calls;
        out.ad = std::move(ad);
        if (error) out.error = error->message;
    };
}

TEST(SimulatedNetwork, ALoadTakesItsLatencyAndFindsAnAdAsTheFillRateSays) {
    struct Case {
        float fill;
        bool online;
        const char* error;
    };
    for (Case c : {Case{1, true, ""}, Case{0, true, "No fill"}, Case{1, false, "offline"}}) {
        testing::World w;
        auto& n = network(w, c.fill, 2);
        n.settings.online = c.online;
        Loaded got;
        n.load(AdFormat::Interstitial, "unit", into(got));
        // The latency is 2 s: no answer may have come at 1.9 s, and exactly one must be there at
        // 2.1 s. Failed loads take just as long.
        w.run(1.9f);
        EXPECT_EQ(got.calls, 0);
        w.run(0.2f);
        ASSERT_EQ(got.calls, 1);
        EXPECT_EQ(got.ad != nullptr, std::string(c.error).empty());
        EXPECT_NE(got.error.find(c.error), std::string::npos) << got.error;
    }
}

TEST(SimulatedNetwork, AShownAdCoversTheScreenUntilClosedAndCannotShowAgain) {
    testing::World w;
    auto& n = network(w);
    // Locked beforehand, so that the test can see the lock released while the ad is up and
    // restored once it closes.
    w->service<Input>().setPointerLocked(true);
    Loaded got;
    n.load(AdFormat::Interstitial, "unit-7", into(got));
    w.run(1.1f);
    ASSERT_TRUE(got.ad && got.ad->canShowAd());
    std::vector<std::string> events;
    got.ad->opened.subscribe([&] { events.push_back("opened"); });
    got.ad->impression.subscribe([&] { events.push_back("impression"); });
    got.ad->paid.subscribe([&](const AdValue& v) { events.push_back("paid " + v.currencyCode); });
    got.ad->closed.subscribe([&] { events.push_back("closed"); });
    got.ad->failedToOpen.subscribe([&](const AdError& e) { events.push_back("failed: " + e.message); });
    got.ad->show();
    EXPECT_TRUE(events.empty()) << "events come on the main loop, after the call";
    w.step();
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid USD"}));
    EXPECT_FALSE(w->service<Input>().pointerLocked()) << "the player needs the pointer to close the ad";
    Object* close = w->find("AdsOverlay")->find("FullScreenAd/Frame/Close");
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->activeSelf()) << "not closable at once";
    w.run(1.1f);
    ASSERT_TRUE(close->activeSelf());
    EXPECT_TRUE(close->get<Button>()->click());
    w.step();
    EXPECT_EQ(events.back(), "closed");
    EXPECT_EQ(n.shown(), nullptr);
    EXPECT_TRUE(w->service<Input>().pointerLocked()) << "the game gets its pointer back";
    EXPECT_FALSE(got.ad->canShowAd());
    // An ad object can be shown once. The second try is refused through failedToOpen, which again
    // takes a step to arrive.
    got.ad->show();
    w.step();
    EXPECT_EQ(events.back(), "failed: The ad has already been shown.");
}

TEST(SimulatedNetwork, ARewardedAdPaysAfterItsCountdownAndAReleasedAdReportsNothing) {
    testing::World w;
    auto& n = network(w);
    Loaded rewarded, other;
    n.load(AdFormat::Rewarded, "r", into(rewarded));
    n.load(AdFormat::Interstitial, "i", into(other));
    w.run(1.1f);
    int earned = 0;
    rewarded.ad->show([&] { ++earned; });
    EXPECT_FALSE(other.ad->canShowAd()) << "one full-screen ad at a time";
    // Stops 0.2 s before the countdown ends, where the text has rounded the rest up to 1 s. The
    // next 0.4 s go 0.2 s past the end, and the reward must come once.
    w.run(n.settings.rewardedSeconds - 0.2f);
    EXPECT_EQ(earned, 0);
    EXPECT_EQ(w->find("AdsOverlay/FullScreenAd/Frame/Countdown")->get<Text>()->text, "Reward in 1 s");
    w.run(0.4f);
    EXPECT_EQ(earned, 1);
    int closed = 0;
    rewarded.ad->closed.subscribe([&] { ++closed; });
    // Destroying the ad object silences it but leaves it on screen: closeShown still finds
    // something to close, yet the closed subscriber hears nothing.
    rewarded.ad->destroy();
    EXPECT_TRUE(n.closeShown());
    w.step(2);
    EXPECT_EQ(closed, 0);
}

TEST(SimulatedNetwork, BannersShowAsStripsOnlyOnceLoadedAndWhileShown) {
    testing::World w;
    auto& n = network(w);
    auto banner = n.createBanner("b", BannerSize::Standard, kPositionTop);
    int clicks = 0;
    banner->clicked.subscribe([&] { ++clicks; });
    banner->load();
    w.step();
    // One step is far less than the 1 s latency, so the strip does not exist yet.
    EXPECT_EQ(w->find("AdsOverlay/Banner"), nullptr);
    w.run(1.1f);
    Object* strip = w->find("AdsOverlay/Banner");
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->activeSelf());
    EXPECT_EQ(strip->get<UiRect>()->anchor.y, 1) << "at the top";
    strip->get<Button>()->click();
    w.step();
    EXPECT_EQ(clicks, 1);
    // Hiding and showing switch the same strip object at once, with no step between; destroying
    // the banner removes it from the overlay.
    banner->hide();
    EXPECT_FALSE(strip->activeSelf());
    banner->show();
    EXPECT_TRUE(strip->activeSelf());
    banner->destroy();
    w.step();
    EXPECT_EQ(w->find("AdsOverlay/Banner"), nullptr);
}

TEST(SimulatedNetwork, FocusMovesReachTheAppStateSubscribers) {
    testing::World w;
    std::vector<std::string> states;
    // The token is kept so that the subscription can be ended: the third focus change must add
    // nothing to the two states.
    int token = w->service<Ads>().sdk().appStateChanged.subscribe(
        [&](AppState s) { states.push_back(appStateName(s)); });
    w->setFocus(false);
    w->setFocus(true);
    w->service<Ads>().sdk().appStateChanged.unsubscribe(token);
    w->setFocus(false);
    EXPECT_EQ(states, (std::vector<std::string>{"Background", "Foreground"}));
}

}  // namespace
}  // namespace engine::ads
