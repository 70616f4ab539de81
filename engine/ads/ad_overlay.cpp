/*
 * Builds the simulated ads from ordinary UI objects under one canvas that root() makes when first
 * needed. showFullScreen creates the ad with its close button hidden, setCountdown updates the
 * text and reveals the button, and hideFullScreen removes the ad and restores the pointer state
 * saved when it was shown. Banners live beside it and are matched by id on each setBanners call.
 * Objects are held through handles, which are checked for null before use.
 */
#include "engine/ads/ad_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/widgets.h"

namespace engine::ads {
namespace {

constexpr Color kBackdrop{0.04f, 0.05f, 0.08f, 0.97f};
constexpr Color kAdColour{0.22f, 0.47f, 0.82f, 1};
constexpr Color kBannerColour{0.95f, 0.95f, 0.9f, 1};
constexpr Color kCloseColour{0.85f, 0.85f, 0.85f, 1};
constexpr Color kDark{0.1f, 0.1f, 0.12f, 1};

Object& rect(Object& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
    Object& o = parent.createChild(name);
    auto& r = o.add<UiRect>();
    r.anchor = anchor;
    // With the pivot equal to the anchor, `pos` is the offset between the same point of parent and
    // child: the close button at {1, 1} with {-30, -30} has its top right corner 30 units in from
    // the frame's.
    r.pivot = anchor;
    r.size = size;
    o.setLocalPosition({pos.x, pos.y, 0});
    return o;
}

Text& label(Object& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, std::string content,
            float fontSize, Color colour = Color::white()) {
    auto& t = rect(parent, name, anchor, pos, size).add<Text>();
    t.text = std::move(content);
    t.fontSize = fontSize;
    t.color = colour;
    return t;
}

const char* title(AdFormat format) {
    switch (format) {
        case AdFormat::AppOpen:
            return "Welcome back! (app open ad)";
        case AdFormat::Interstitial:
            return "Advertisement";
        case AdFormat::Rewarded:
            return "Rewarded ad";
    }
    return "Advertisement";
}

// Where a position code puts a banner on the 1920 x 1080 canvas: an anchor (also its pivot).
Vec2 anchorOf(int position) {
    switch (position) {
        case kPositionTop:
            return {0.5f, 1};
        case kPositionTopLeft:
            return {0, 1};
        case kPositionTopRight:
            return {1, 1};
        case kPositionBottomLeft:
            return {0, 0};
        case kPositionBottomRight:
            return {1, 0};
        case kPositionCenter:
            return {0.5f, 0.5f};
        // kPositionBottom and any unknown code end up at the bottom centre.
        default:
            return {0.5f, 0};
    }
}

}  // namespace

// Searches by name, so a caller needs only the world and no overlay instance. An ad that is
// present but inactive does not count as shown.
bool AdOverlay::fullScreenShown(const World& world) {
    const Object* root = world.find(kRootName);
    const Object* screen = root ? root->find(kFullScreenName) : nullptr;
    return screen && screen->activeInHierarchy();
}

Object& AdOverlay::root() {
    // Checked on every call, so a canvas that no longer exists is replaced by a new one.
    if (Object* r = root_.get()) return *r;
    Object& r = world_.create(kRootName);
    r.add<Canvas>().sortOrder = kSortOrder;
    world_.dontDestroyOnLoad(r);
    root_ = Handle<Object>(r);
    return r;
}

Object& AdOverlay::button(Object& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                          const std::string& text, Color colour, float fontSize,
                          std::function<void()> click) {
    Object& o = rect(parent, name, anchor, pos, size);
    o.add<Image>().color = colour;
    o.add<Button>().onClick.addListener(std::move(click));
    // The red channel stands in for brightness: the banner's 0.95 gets dark text, the ad's 0.22
    // gets white.
    label(o, "Label", {0.5f, 0.5f}, {0, 0}, size, text, fontSize, colour.r > 0.5f ? kDark : Color::white());
    return o;
}

void AdOverlay::showFullScreen(AdFormat format, const std::string& unitId, std::function<void()> click,
                               std::function<void()> close) {
    if (Object* old = fullScreen_.get()) world_.destroy(*old);
    format_ = format;
    // Much larger than the 1920 x 1080 frame inside it, so the backdrop still reaches the edges
    // when the screen has another shape.
    Object& screen = rect(root(), kFullScreenName, {0.5f, 0.5f}, {0, 0}, {4000, 3000});
    screen.add<Image>().color = kBackdrop;  // blocks every tap on the game below
    fullScreen_ = Handle<Object>(screen);
    Object& frame = rect(screen, "Frame", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    label(frame, "Title", {0.5f, 1}, {0, -40}, {1400, 80}, title(format), 56);
    Object& ad = button(frame, "Ad", {0.5f, 0.5f}, {0, 0}, {1100, 560}, "", kAdColour, 40, std::move(click));
    label(ad, "Headline", {0.5f, 0.5f}, {0, 120}, {1000, 90}, "Simulated ad", 72);
    label(ad, "Unit", {0.5f, 0.5f}, {0, 10}, {1000, 60}, unitId, 34, {0.85f, 0.9f, 1, 1});
    label(ad, "Hint", {0.5f, 0.5f}, {0, -140}, {1000, 60}, "Tap to visit the advertiser", 36);
    countdownText_ = Handle<Text>(label(frame, "Countdown", {0.5f, 0}, {0, 60}, {1200, 70}, "", 44));
    Object& closeButton =
        button(frame, "Close", {1, 1}, {-30, -30}, {220, 100}, "Close", kCloseColour, 40, std::move(close));
    closeButton.setActive(false);
    closeButton_ = Handle<Object>(closeButton);

    // The player needs the pointer to close the ad.
    auto& input = world_.service<Input>();
    // Both states must be read before the calls below change them, since hideFullScreen restores
    // exactly these values.
    pointerWasLocked_ = input.pointerLocked();
    pointerWasVisible_ = input.pointerVisible();
    if (pointerWasLocked_) input.setPointerLocked(false);
    input.setPointerVisible(true);
}

void AdOverlay::setCountdown(float seconds) {
    if (Text* t = countdownText_.get()) {
        // Rounding up keeps the text in step with the button: 4.2 shows 5 s, 0.3 still shows 1 s,
        // and the number is gone only at zero or below, when the button appears.
        int whole = static_cast<int>(std::ceil(seconds));
        if (format_ == AdFormat::Rewarded) {
            t->text = whole > 0 ? "Reward in " + std::to_string(whole) + " s" : "Reward earned";
        } else {
            t->text = whole > 0 ? "Close in " + std::to_string(whole) + " s" : "";
        }
    }
    if (Object* c = closeButton_.get()) c->setActive(seconds <= 0);
}

void AdOverlay::hideFullScreen() {
    Object* screen = fullScreen_.get();
    // Without an ad on screen this changes nothing, so a repeated call cannot overwrite a pointer
    // state the game has set since.
    if (!screen) return;
    // Makes fullScreenShown false at once, whenever destroy actually removes the object.
    screen->setActive(false);
    world_.destroy(*screen);
    fullScreen_.reset();
    auto& input = world_.service<Input>();
    if (pointerWasLocked_) input.setPointerLocked(true);
    input.setPointerVisible(pointerWasVisible_);
}

// `strips` is the complete wanted set: banners whose id is missing are removed, new ids are built,
// and known ones only have their visibility updated. Position, size, unit id and click handler are
// read when the banner is built, so changing them takes a new id.
void AdOverlay::setBanners(const std::vector<BannerStrip>& strips) {
    for (auto it = banners_.begin(); it != banners_.end();) {
        bool kept = std::any_of(strips.begin(), strips.end(),
                                [&](const BannerStrip& s) { return s.id == it->first; });
        if (!kept) {
            if (Object* o = it->second.get()) {
                o->setActive(false);
                world_.destroy(*o);
            }
            // erase returns the next entry, so the iterator advances by hand only in the other
            // branch.
            it = banners_.erase(it);
        } else {
            ++it;
        }
    }
    for (const BannerStrip& strip : strips) {
        // A new id gets an empty handle here, so a new banner and one whose object has gone both
        // take the building path below.
        Object* o = banners_[strip.id].get();
        if (!o) {
            // The scale gives 320 x 50 as 800 x 125 and 300 x 250 as 750 x 625.
            bool big = strip.size == BannerSize::MediumRectangle;
            // 2.5 canvas units per density pixel: a phone's banner as wide on screen as on the phone.
            Vec2 size = big ? Vec2{750, 625} : Vec2{800, 125};
            Object& made = button(root(), big ? "BigBanner" : "Banner", anchorOf(strip.position), {0, 0},
                                  size, "", kBannerColour, 30, strip.click);
            label(made, "Text", {0.5f, 0.5f}, {0, big ? 40.f : 12.f}, {size.x - 20, 50},
                  "Ad: simulated banner", 32, kDark);
            label(made, "Unit", {0.5f, 0.5f}, {0, big ? -30.f : -28.f}, {size.x - 20, 40}, strip.unitId, 24,
                  {0.35f, 0.35f, 0.4f, 1});
            banners_[strip.id] = Handle<Object>(made);
            o = &made;
        }
        o->setActive(strip.visible);
    }
    // A banner built above is added after the ad among the canvas's children and would cover it,
    // so the ad is moved back to the last index.
    if (Object* screen = fullScreen_.get()) screen->setSiblingIndex(root().childCount() - 1);  // stays on top
}

}  // namespace engine::ads
