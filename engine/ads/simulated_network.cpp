/*
 * Plays the part of an ad network in memory, driven by tick. Loads wait in a list with the seconds
 * they have left; when one runs out, its callback gets an error or a new ad. Full-screen ads and
 * banners don't call their listeners from show, click or close but queue events, which tick runs
 * last. One full-screen ad can be up at a time: present records it with its reward callback, and
 * the countdown then gates both the reward and closing.
 */
#include "engine/ads/simulated_network.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine::ads {
namespace {

// A loaded full-screen ad of the simulated network.
class SimulatedAd final : public FullScreenAd, public std::enable_shared_from_this<SimulatedAd> {
public:
    // The load time is taken here, and load builds the ad when the wait is over, so expiry counts
    // from the moment the ad is delivered, not from the request.
    SimulatedAd(SimulatedNetwork& network, AdFormat format, std::string unitId, std::string response)
        : network_(network),
          format_(format),
          unitId_(std::move(unitId)),
          response_(std::move(response)),
          loadedAt_(network.now()) {}

    AdFormat format() const override { return format_; }
    const std::string& unitId() const { return unitId_; }

    bool canShowAd() const override { return whyNot().empty(); }

    // Needs the ad to be owned by a shared_ptr, as shared_from_this throws otherwise. A refusal is
    // queued as failedToOpen, so the caller hears of it after show has returned.
    void show(std::function<void()> earned) override {
        std::string why = whyNot();
        if (!why.empty()) {
            post([self = shared_from_this(), why] { self->failedToOpen.emit(AdError{why}); });
            return;
        }
        // Marks the ad as used, so a second show is refused even after this one has closed.
        shown_ = true;
        network_.present(shared_from_this(), std::move(earned));
        AdValue value = network_.drawValue();
        post([self = shared_from_this(), value] {
            self->opened.emit();
            self->impression.emit();
            self->paid.emit(value);
        });
    }

    void destroy() override { destroyed_ = true; }
    bool destroyed() const { return destroyed_; }
    std::string responseInfo() const override { return response_; }

    /// Queues an event; a released ad reports nothing.
    void post(std::function<void()> event) {
        // The captured pointer keeps the ad alive until the event runs. The flag is read at that
        // moment, so destroying an ad also drops events queued before.
        network_.post([self = shared_from_this(), event = std::move(event)] {
            if (!self->destroyed_) event();
        });
    }

private:
    // Gives the first reason that applies, or an empty text when the ad can be shown. At the
    // default 14400 seconds, an ad loaded at 100 can still be shown at 14500 but not later.
    std::string whyNot() const {
        if (destroyed_) return "The ad has been destroyed.";
        if (shown_) return "The ad has already been shown.";
        if (network_.now() - loadedAt_ > network_.settings.expirySeconds) return "The ad has expired.";
        if (network_.shown()) return "Another full screen ad is showing.";
        return {};
    }

    SimulatedNetwork& network_;
    AdFormat format_;
    std::string unitId_;
    std::string response_;
    double loadedAt_;
    bool shown_ = false;
    bool destroyed_ = false;
};

class SimulatedBanner final : public BannerView, public std::enable_shared_from_this<SimulatedBanner> {
public:
    SimulatedBanner(SimulatedNetwork& network, int id, std::string unitId, BannerSize size, int position)
        : network_(network), id_(id), unitId_(std::move(unitId)), size_(size), position_(position) {}

    void load() override {
        if (!destroyed_) network_.startBannerLoad(shared_from_this());
    }
    void show() override { setShown(true); }
    void hide() override { setShown(false); }
    void destroy() override {
        destroyed_ = true;
        network_.bannerChanged();
    }
    std::string responseInfo() const override { return response_; }

    // The click handler holds the banner weakly: the overlay's strip doesn't keep a banner alive,
    // and a tap on one that is gone does nothing.
    BannerStrip strip() {
        std::weak_ptr<SimulatedBanner> weak = shared_from_this();
        SimulatedNetwork* network = &network_;
        return {id_, unitId_, size_, position_, onScreen(), [weak, network] {
                    if (auto self = weak.lock()) network->clickBanner(*self);
                }};
    }
    bool destroyed() const { return destroyed_; }

    void finishLoad(const AdError* error, std::string response) {
        if (destroyed_) return;
        // A failure leaves loaded_ and the old response alone, so a banner that loaded earlier
        // stays on screen when a later load fails.
        if (error) {
            failedToLoad.emit(*error);
            return;
        }
        loaded_ = true;
        response_ = std::move(response);
        // Listeners run before the impression is reported; one that hides or destroys the banner
        // here prevents it, since onScreen is asked afterwards.
        loaded.emit();
        network_.bannerChanged();
        reportImpression();
    }

private:
    bool onScreen() const { return loaded_ && shown_ && !destroyed_; }
    void setShown(bool shown) {
        // A repeated show or hide stops here; without this, each extra show would earn another
        // impression.
        if (destroyed_ || shown_ == shown) return;
        shown_ = shown;
        network_.bannerChanged();
        reportImpression();
    }
    // A banner earns once per time it comes on screen.
    void reportImpression() {
        if (!onScreen()) return;
        AdValue value = network_.drawValue();
        std::weak_ptr<SimulatedBanner> weak = shared_from_this();
        // Unlike a full-screen ad's event, this one doesn't keep its banner alive; a banner
        // released or destroyed before the event runs earns nothing.
        network_.post([weak, value] {
            auto self = weak.lock();
            if (!self || self->destroyed_) return;
            self->impression.emit();
            self->paid.emit(value);
        });
    }

    SimulatedNetwork& network_;
    int id_;
    std::string unitId_;
    BannerSize size_;
    int position_;
    std::string response_;
    bool loaded_ = false;
    bool shown_ = true;  // a new banner view shows once loaded, as the SDK's do
    bool destroyed_ = false;
};

std::string responseText(int number, const std::string& unitId) {
    return "{ simulated network, response " + std::to_string(number) + ", unit " + unitId + " }";
}

}  // namespace

SimulatedNetwork::SimulatedNetwork(World& world, uint64_t seed)
    : world_(world), random_(seed), overlay_(world) {}

SimulatedNetwork::~SimulatedNetwork() = default;

void SimulatedNetwork::initialize(std::function<void()> done) {
    // Queued so that done runs from tick and not inside this call. An empty callback must not be
    // queued, as calling it would throw.
    if (done) post(std::move(done));
}

float SimulatedNetwork::drawLatency() {
    float jitter = std::max(0.f, settings.latencyJitter);
    // With latency 1 and jitter 0.25 a load takes 0.75 to 1.25 seconds. With latency 0.1 the sum
    // could reach -0.15, which becomes 0, so the load ends at the next tick.
    return std::max(0.f, settings.latency + random_.floatInclusive(-jitter, jitter));
}

// Calls done once, with either an ad or an error and null for the other. The error lives just for
// that call, so done must copy what it keeps.
void SimulatedNetwork::load(AdFormat format, const std::string& unitId, LoadCallback done) {
    loads_.push_back(
        {drawLatency(), [this, format, unitId, done = std::move(done)](const AdError* error) {
             if (error) {
                 done(nullptr, error);
                 return;
             }
             done(std::make_shared<SimulatedAd>(*this, format, unitId, responseText(++responses_, unitId)),
                  nullptr);
         }});
}

std::shared_ptr<BannerView> SimulatedNetwork::createBanner(const std::string& unitId, BannerSize size,
                                                           int position) {
    auto banner = std::make_shared<SimulatedBanner>(*this, ++bannerIds_, unitId, size, position);
    // The network keeps a weak pointer, so the caller owns the banner and must hold on to it.
    banners_.push_back(banner);
    return banner;
}

void SimulatedNetwork::startBannerLoad(const std::shared_ptr<BannerView>& banner) {
    std::weak_ptr<BannerView> weak = banner;
    loads_.push_back({drawLatency(), [this, weak](const AdError* error) {
                          // The cast relies on the banner coming from createBanner. If it was
                          // released while loading, the result is dropped.
                          auto b = std::static_pointer_cast<SimulatedBanner>(weak.lock());
                          if (b) b->finishLoad(error, responseText(++responses_, "banner"));
                      }});
}

AdValue SimulatedNetwork::drawValue() {
    return {static_cast<long long>(random_.rangeInclusive(500, 40000)), "USD"};
}

// Returns false and changes nothing while another ad is up. The ad must be a SimulatedAd, because
// the casts here and in the close and click handlers assume it.
bool SimulatedNetwork::present(const std::shared_ptr<FullScreenAd>& ad, std::function<void()> earned) {
    if (shown_) return false;
    shown_ = ad;
    earned_ = std::move(earned);
    rewardPending_ = ad->format() == AdFormat::Rewarded;
    countdown_ = rewardPending_ ? settings.rewardedSeconds : settings.closeDelaySeconds;
    const std::string unit = static_cast<SimulatedAd&>(*ad).unitId();
    overlay_.showFullScreen(
        ad->format(), unit, [this] { clickShown(); }, [this] { closeShown(); });
    overlay_.setCountdown(countdown_);
    return true;
}

bool SimulatedNetwork::closeShown() {
    // Refuses while the countdown runs. A rewarded ad's reward is queued in the step that brings
    // the countdown to 0, so it comes ahead of the closed event.
    if (!shown_ || countdown_ > 0) return false;
    auto ad = std::static_pointer_cast<SimulatedAd>(shown_);
    shown_.reset();
    // Drops the callback and whatever it captured; after the move in finishCountdown its content
    // would otherwise be unspecified.
    earned_ = {};
    overlay_.hideFullScreen();
    ad->post([ad] { ad->closed.emit(); });
    return true;
}

void SimulatedNetwork::clickShown() {
    if (!shown_) return;
    auto ad = std::static_pointer_cast<SimulatedAd>(shown_);
    ad->post([ad] { ad->clicked.emit(); });
}

void SimulatedNetwork::clickBanner(BannerView& banner) {
    auto b = static_cast<SimulatedBanner&>(banner).shared_from_this();
    post([b] {
        // This goes through the network's own queue, which knows nothing of banners, so the
        // destroyed check has to be made here.
        if (b->destroyed()) return;
        b->clicked.emit();
        b->opened.emit();
        b->closed.emit();
    });
}

// The clock moves first, so ads delivered in this tick carry the new time. Events queued while
// loads and the countdown finish still run in this same tick.
void SimulatedNetwork::tick(float unscaledDt) {
    now_ += unscaledDt;
    finishLoads(unscaledDt);
    finishCountdown(unscaledDt);
    // Events queued by these handlers wait for the next tick, as a platform's next message would.
    std::deque<std::function<void()>> due;
    due.swap(events_);
    for (auto& event : due) event();
}

void SimulatedNetwork::finishLoads(float unscaledDt) {
    // Finished loads are moved out before any callback runs, because a callback may start another
    // load and so change loads_ during the walk. That new load begins counting at the next tick.
    std::vector<Load> done;
    for (auto it = loads_.begin(); it != loads_.end();) {
        it->remaining -= unscaledDt;
        if (it->remaining <= 0) {
            done.push_back(std::move(*it));
            it = loads_.erase(it);
        } else {
            ++it;
        }
    }
    for (Load& load : done) {
        // Online state and fill rate are read when the load ends, so changing the settings affects
        // loads already under way.
        if (!settings.online) {
            AdError error{"Network error: the device is offline."};
            load.finish(&error);
        } else if (!random_.chance(settings.fillRate)) {
            AdError error{"No fill: the network had no ad to show."};
            load.finish(&error);
        } else {
            load.finish(nullptr);
        }
    }
}

void SimulatedNetwork::finishCountdown(float unscaledDt) {
    if (!shown_ || countdown_ <= 0) return;
    // Stopping at exactly 0 is what lets closeShown through. From 5 seconds, ticks of 2 give 3, 1
    // and then 0, and the third queues the reward.
    countdown_ = std::max(0.f, countdown_ - unscaledDt);
    overlay_.setCountdown(countdown_);
    if (countdown_ > 0 || !rewardPending_) return;
    // Cleared so that one showing pays at most once.
    rewardPending_ = false;
    if (earned_) {
        auto ad = std::static_pointer_cast<SimulatedAd>(shown_);
        ad->post(std::move(earned_));
    }
}

// Sends the overlay the full list of strips again. Hidden and unloaded banners are included with
// their on-screen flag false; destroyed ones are left out and released ones are forgotten.
void SimulatedNetwork::bannerChanged() {
    std::vector<BannerStrip> strips;
    std::erase_if(banners_, [](const std::weak_ptr<BannerView>& b) { return b.expired(); });
    for (auto& weak : banners_) {
        auto b = std::static_pointer_cast<SimulatedBanner>(weak.lock());
        if (b && !b->destroyed()) strips.push_back(b->strip());
    }
    overlay_.setBanners(strips);
}

}  // namespace engine::ads
