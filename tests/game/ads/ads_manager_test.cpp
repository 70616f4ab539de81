/*
 * Runs the ads manager inside a small delivery shop against a simulated ad network, with time
 * moved only by the test. makeAdsShop() sets up the network, builds the shop and hands back
 * pointers to the parts; a test then steps the world, asks for ads and checks the log, the saved
 * keys and the network's state. Loads take one second, so a test that needs a loaded ad first runs
 * a little longer than that. An ad stays on screen until the test closes it, which closeAd() does
 * after waiting out the countdown.
 */
#include "game/ads/ads_manager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/ads/ads_service.h"
#include "engine/state/store.h"
#include "engine/testing/test_world.h"
#include "game/ads/ads_on_off.h"
#include "tests/game/ordering/ordering_fixtures.h"

namespace game::testing {
namespace {

using engine::LogLevel;

// The defaults describe the easy case: the remote switch is not used, every request can be filled
// and the network is reachable. A test names only what it changes.
struct AdsSetup {
    bool useThisPlugin = false;
    float fillRate = 1;
    bool online = true;
};

// The pointers refer to components owned by the test's world, so this must not be used after that
// world is gone.
struct AdsShop {
    Shop shop;
    AdsManager* ads = nullptr;
    AdsOnOff* onOff = nullptr;
};

engine::ads::SimulatedNetwork& network(engine::testing::World& w) {
    return w->service<engine::ads::Ads>().network();
}

// A delivery shop with the run's ads on one object, as the scenes build them.
AdsShop makeAdsShop(engine::testing::World& w, AdsSetup setup = {}) {
    auto& net = network(w);
    // Set before the shop is built, because the manager asks for its ads in its first step; an
    // offline network must already be offline by then.
    net.settings.fillRate = setup.fillRate;
    net.settings.online = setup.online;
    // A fixed latency without jitter makes load times exact: after 1.2 seconds a load has
    // finished, whichever ad it was for.
    net.settings.latency = 1;
    net.settings.latencyJitter = 0;
    AdsShop s;
    s.shop = makeShop(w, true, kMorning, [&](engine::World& world) {
        auto& o = world.create("AdsManager");
        s.ads = &o.add<AdsManager>();
        s.ads->interstitialID = "inter-unit";
        s.ads->RewardedID = "rewarded-unit";
        s.ads->AppOpenId = "app-open-unit";
        s.onOff = &o.add<AdsOnOff>();
        s.onOff->UseThisPlugin = setup.useThisPlugin;
    });
    return s;
}

void closeAd(engine::testing::World& w) {
    // The rewarded countdown ends between 4 and 5.3 seconds after the request, so 6 seconds cover
    // it for any format.
    w.run(6);  // past any countdown
    // A fatal assertion in a helper leaves only the helper; the calling test goes on after it.
    ASSERT_TRUE(network(w).closeShown());
    // The close is followed by steps so that the manager's handlers have run before the caller
    // looks at the log.
    w.step(2);
}

TEST(AdsManager, StartLoadsEveryFormatAndHidesTheBanners) {
    engine::testing::World w;
    auto s = makeAdsShop(w);
    w.step();
    EXPECT_TRUE(w.log().contains(LogLevel::Info, "Loading the app open ad."));
    EXPECT_TRUE(w.log().contains(LogLevel::Info, "Loading the interstitial ad."));
    EXPECT_TRUE(w.log().contains(LogLevel::Info, "Loading the rewarded ad."));
    EXPECT_TRUE(w.log().contains(LogLevel::Info, "Creating banner view"));
    EXPECT_TRUE(w.log().contains(LogLevel::Info, "Loading banner ad."));
    EXPECT_TRUE(w.log().contains(LogLevel::Info, "real ads"));
    EXPECT_TRUE(w.log().contains(LogLevel::Info, "APP OPEN INITALIZATION COMPLETE"));
    // Together with the first step this passes the one-second latency, so all four loads have
    // answered.
    w.run(1.2f);
    EXPECT_TRUE(w.log().contains(LogLevel::Info, "App open ad loaded with response : "));
    EXPECT_TRUE(w.log().contains(LogLevel::Info, "Interstitial ad loaded with response : "));
    EXPECT_TRUE(w.log().contains(LogLevel::Info, "Rewarded ad loaded with response : "));
    EXPECT_TRUE(w.log().contains(LogLevel::Info, "Banner view loaded an ad with response : "));
    ASSERT_TRUE(s.ads->appOpenAd && s.ads->interstitial && s.ads->rewardedAd);
    auto* overlay = w->find("AdsOverlay");
    ASSERT_NE(overlay, nullptr);
    // The banner has loaded by now, yet nothing may be visible until a show call asks for it.
    for (engine::Object* child : overlay->children()) EXPECT_FALSE(child->activeSelf()) << child->name();
    EXPECT_EQ(w.log().count(LogLevel::Error), 0);
}

TEST(AdsManager, TheRemoteSwitchWithoutItsKeyBlocksInterstitialsAndBannersOnly) {
    engine::testing::World w;
    auto s = makeAdsShop(w, {.useThisPlugin = true});
    w.run(1.5f);  // the configuration file is missing: the fetch completes without the key
    // The switch is a static member, so it is read through the class and not through the shop's
    // component.
    EXPECT_FALSE(AdsOnOff::adsOnOffBool);
    s.ads->showBanner();
    s.ads->showBigBanner();
    s.ads->ShowInterAds();
    w.step(2);
    // Neither banner nor interstitial may reach the screen, although the network could fill them:
    // 1.5 seconds were enough for the loads.
    EXPECT_EQ(network(w).shown(), nullptr);
    EXPECT_FALSE(w.log().contains(LogLevel::Info, "Showing interstitial ad."));
    for (engine::Object* child : w->find("AdsOverlay")->children()) EXPECT_FALSE(child->activeSelf());

    s.ads->ShowAppOpenAd();
    w.step(2);
    EXPECT_TRUE(w.log().contains(LogLevel::Info, "App open ad full screen content opened."));
    // The app open ad has to leave the screen before the rewarded ad is requested.
    closeAd(w);
    EXPECT_TRUE(w.log().contains(LogLevel::Info, "App open ad full screen content closed."));
    s.ads->ShowRewardedAd();
    w.step(2);
    EXPECT_TRUE(w.log().contains(LogLevel::Info, "Rewarded ad full screen content opened."));
}

TEST(AdsManager, TheRemoteSwitchFollowsTheFetchedKey) {
    engine::testing::World w;
    // Written before the shop exists, so the fetch finds it. The temporary stream closes the file
    // at the end of the statement.
    std::ofstream(w.dataDir() / "remote_config.json") << R"({"adsOnOff": true})";
    auto s = makeAdsShop(w, {.useThisPlugin = true});
    w.step();
    EXPECT_FALSE(AdsOnOff::adsOnOffBool) << "blocked until the fetch completes";
    w.run(1.5f);
    EXPECT_TRUE(AdsOnOff::adsOnOffBool);
    s.ads->ShowInterAds();
    w.step(2);
    EXPECT_TRUE(w.log().contains(LogLevel::Info, "Interstitial ad full screen content opened."));
}

TEST(AdsManager, AnInterstitialReloadsAfterItClosesAndARequestWithoutOneReloadsAtOnce) {
    engine::testing::World w;
    auto s = makeAdsShop(w);
    w.step();
    // Only one step has passed, far less than the one-second latency, so the request must fail
    // with an error. The load then under way supplies the ad used below.
    s.ads->ShowInterAds();  // nothing loaded yet
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "Interstitial ad is not ready yet."));
    // Start already logged a "Loading" line. Clearing the log makes the later checks speak only of
    // what happens from here on.
    w.log().clear();
    w.run(1.2f);
    ASSERT_TRUE(s.ads->interstitial);
    s.ads->ShowInterAds();
    EXPECT_TRUE(w.log().contains(LogLevel::Info, "Showing interstitial ad."));
    EXPECT_FALSE(w.log().contains(LogLevel::Info, "Loading the interstitial ad."))
        << "the ad on screen is not released under the player";
    w.step(2);
    for (const char* line : {"Interstitial ad full screen content opened.",
                             "Interstitial ad recorded an impression.", "Interstitial ad paid "})
        EXPECT_TRUE(w.log().contains(LogLevel::Info, line)) << line;
    network(w).clickShown();
    w.step(2);
    EXPECT_TRUE(w.log().contains(LogLevel::Info, "Interstitial ad was clicked."));
    closeAd(w);
    EXPECT_TRUE(w.log().contains(LogLevel::Info, "Interstitial ad full screen content closed."));
    // The same line was absent when the ad was shown, so this load was started by the close.
    EXPECT_TRUE(w.log().contains(LogLevel::Info, "Loading the interstitial ad."));
    w.run(1.2f);
    EXPECT_TRUE(s.ads->interstitial && s.ads->interstitial->canShowAd());
}

TEST(AdsManager, ARewardForCashPaysTheAmountAndClearsTheReward) {
    engine::testing::World w;
    auto s = makeAdsShop(w);
    w.run(1.5f);
    float before = s.shop.ledger->cashMoney;
    s.shop.delivery->GiveCash(500);
    // The store remembers which kind of reward is owed while the ad runs; 2 stands for cash, and
    // 0, checked below, means nothing is owed.
    EXPECT_EQ(store(w).getInt(keys::Reward), 2);
    w.run(4);
    EXPECT_FLOAT_EQ(s.shop.ledger->cashMoney, before) << "no pay before the countdown ends";
    // That makes 5.3 seconds in total. The money arrives while the ad is still on screen, before
    // anything closes it.
    w.run(1.3f);
    EXPECT_FLOAT_EQ(s.shop.ledger->cashMoney, before + 500);
    // The new balance must be saved as well as held in the ledger, so that the payment is kept
    // with the game.
    EXPECT_FLOAT_EQ(store(w).getFloat(keys::Cash), before + 500);
    EXPECT_EQ(store(w).getInt(keys::Reward), 0);
    closeAd(w);
    EXPECT_TRUE(w.log().contains(LogLevel::Info, "Rewarded ad full screen content closed."));
    w.run(1.2f);
    EXPECT_TRUE(s.ads->rewardedAd) << "the next rewarded ad loaded after the close";
}

TEST(AdsManager, RewardsPayTheKindAskedFor) {
    engine::testing::World w;
    auto s = makeAdsShop(w);
    w.run(1.5f);
    s.shop.delivery->GiveEnergy(20);
    w.run(5.5f);
    EXPECT_EQ(s.shop.delivery->ener, PurchaseManager::kStartingEnergy + 20);
    // Closing starts the next rewarded load and 1.2 seconds let it finish; without both, the skip
    // request below would find no ad to show.
    closeAd(w);
    w.run(1.2f);
    // The order starts the delivery timer, which gives the last reward something to skip.
    s.shop.delivery->AddOrder("Puppy", 1);
    ASSERT_TRUE(s.shop.delivery->timer);
    s.shop.delivery->SkipDeliveryTimeAd();
    w.run(5.5f);
    EXPECT_LT(s.shop.delivery->timeRemaining, 1) << "the countdown was skipped";
    EXPECT_EQ(store(w).getInt(keys::Reward), 0);
}

TEST(AdsManager, ReturningToTheAppShowsTheAppOpenAdAfterASecond) {
    engine::testing::World w;
    makeAdsShop(w);
    // Lets the app open ad load first, since the return to the app shows only an ad that is ready.
    w.run(1.5f);
    w->setFocus(false);
    w->setFocus(true);
    EXPECT_TRUE(w.log().contains(LogLevel::Info, "App State changed to : Background"));
    EXPECT_TRUE(w.log().contains(LogLevel::Info, "App State changed to : Foreground"));
    // At 0.9 seconds after the return nothing is shown; at 1.1 seconds the ad is up, which places
    // the delay between the two.
    w.run(0.9f);
    EXPECT_EQ(network(w).shown(), nullptr);
    w.run(0.2f);
    EXPECT_TRUE(w.log().contains(LogLevel::Info, "Showing app open ad."));
    ASSERT_NE(network(w).shown(), nullptr);
    EXPECT_EQ(network(w).shown()->format(), engine::ads::AdFormat::AppOpen);
    EXPECT_TRUE(w->find("AdsOverlay/FullScreenAd")->activeSelf());
}

TEST(AdsManager, AFailedLoadIsLoggedAndWaitsForTheNextTrigger) {
    engine::testing::World w;
    auto s = makeAdsShop(w, {.online = false});
    w.run(1.5f);
    EXPECT_TRUE(
        w.log().contains(LogLevel::Error, "Rewarded ad failed to load an ad with error : Network error"));
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "interstitial ad failed to load an ad with error : "));
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "app open ad failed to load an ad with error : "));
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "Banner view failed to load an ad with error : "));
    // All loads have failed and none is waiting. The second check, 5 seconds later, rules out a
    // delayed retry.
    EXPECT_EQ(network(w).pendingLoads(), 0) << "no retry on its own";
    w.run(5);
    EXPECT_EQ(network(w).pendingLoads(), 0);

    // Back online, a show request that found no rewarded ad loads one, so the next request can pay.
    network(w).settings.online = true;
    s.shop.delivery->GiveCash(500);
    EXPECT_TRUE(w.log().contains(LogLevel::Info, "Rewarded ad is not loaded yet."));
    // The refused request has started exactly one load; the repeated request below must not add a
    // second one.
    EXPECT_EQ(network(w).pendingLoads(), 1);
    s.shop.delivery->GiveCash(500);
    EXPECT_EQ(network(w).pendingLoads(), 1) << "one load on the way is enough";
    w.run(1.2f);
    EXPECT_TRUE(s.ads->rewardedAd);
    s.ads->ShowAppOpenAd();
    // The rewarded load has finished by now, so the one pending load can only be the app open
    // ad's.
    EXPECT_EQ(network(w).pendingLoads(), 1) << "the app-open request loads one too";
}

TEST(AdsManager, TheInterstitialPacingShowsNoAdInTheFirstSlotAndOneInTheNext) {
    engine::testing::World w;
    makeAdsShop(w);
    w.step();
    // Covers the first slot. The next run brings the total to a little over 126 seconds, which
    // takes in the second slot, where the ad appears.
    w.run(63.2f);
    EXPECT_FALSE(w.log().contains(LogLevel::Info, "Showing interstitial ad."));
    w.run(63);
    EXPECT_TRUE(w.log().contains(LogLevel::Info, "Showing interstitial ad."));
    EXPECT_NE(network(w).shown(), nullptr);
}

TEST(AdsManager, WithInterstitialsSwitchedOffTheLoadingPanelNeverShows) {
    engine::testing::World w;
    auto s = makeAdsShop(w, {.useThisPlugin = true});
    bool panelShown = false;
    // 130 seconds cover both slots of the pacing test above. The panel is sampled every half
    // second and one sighting is remembered, because a look at the end alone would miss a panel
    // that came and went.
    for (float t = 0; t < 130; t += 0.5f) {
        w.run(0.5f);
        panelShown = panelShown || s.shop.delivery->LoadingAdsPanel->activeSelf();
    }
    EXPECT_FALSE(panelShown);
}

TEST(AdsManager, ACopyInALaterSceneDropsItself) {
    engine::testing::World w;
    // The later scene brings its own manager, as a scene does that can also be started by itself.
    w->registerScene("Next", [](engine::World& world) {
        engine::World::BuildScope scope(world);
        world.create("AdsManager").add<AdsManager>();
    });
    auto s = makeAdsShop(w);
    w.step();
    w->loadScene("Next");
    w.step(2);
    // One manager is left, and it is the first one: it outlives the scene change and the newcomer
    // gives way.
    EXPECT_EQ(w->findComponents<AdsManager>(true).size(), 1u);
    EXPECT_EQ(AdsManager::instance.get(), s.ads);
}

}  // namespace
}  // namespace game::testing
