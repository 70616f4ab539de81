// The shop's screen layout at the common window sizes: every HUD piece shown at once (the action bar
// with as many actions as can show together), and each panel on its own, stays on screen, and no two
// pieces lie on one another. Within a piece, parts either sit apart or one holds the other (a label
// on its plate, a bar over its back); a partial overlap is a fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_service.h"
#include "scenes/pet_shop/action_keys.h"
#include "tests/scenes/shop_player.h"

namespace {

using scenes_testing::kDt;

struct Rect {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    void add(const Rect& r) {
        x0 = std::min(x0, r.x0), y0 = std::min(y0, r.y0), x1 = std::max(x1, r.x1), y1 = std::max(y1, r.y1);
    }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};
constexpr float kSlack = 0.5f;  // pixels: rounding at the edges two pieces share
bool overlap(const Rect& a, const Rect& b) {
    return a.x0 < b.x1 - kSlack && b.x0 < a.x1 - kSlack && a.y0 < b.y1 - kSlack && b.y0 < a.y1 - kSlack;
}
bool holds(const Rect& outer, const Rect& inner) {
    return inner.x0 >= outer.x0 - kSlack && inner.x1 <= outer.x1 + kSlack && inner.y0 >= outer.y0 - kSlack &&
           inner.y1 <= outer.y1 + kSlack;
}
std::string describe(const Rect& r) {
    std::ostringstream s;
    s << "[" << r.x0 << ".." << r.x1 << " x " << r.y0 << ".." << r.y1 << "]";
    return s.str();
}

struct Size {
    int width, height;
};
const Size kSizes[] = {{1024, 768}, {1280, 720}, {1920, 1080}, {2560, 1440}};

// Pieces that never show at the same time, so they may share a place.
const std::vector<std::set<std::string>> kNeverTogether = {
    // The tutorial's task, then (once it is over) the main chain's, in one place.
    {"TaskPanel", "MainTaskPanel"},
    // Messages in the one spot below the crosshair, each for a moment.
    {"CantBeDifferent", "ShelfFull", "NewDay", "DeliveryArrived", "DayEndNotice", "NoNewCustomers"},
};
// The set-up list shows only before the set-up is done, and these only after: no order, box, open
// shop or message about them can come before it.
const std::set<std::string> kAfterTheSetUp = {
    "BoxInfo",   "DirtLevel", "DeliveryTimer",   "NextDay",      "CantBeDifferent",
    "ShelfFull", "NewDay",    "DeliveryArrived", "DayEndNotice", "NoNewCustomers"};
bool neverTogether(const std::string& a, const std::string& b) {
    for (const auto& group : kNeverTogether)
        if (group.count(a) && group.count(b)) return true;
    return (a == "SetupTasks" && kAfterTheSetUp.count(b)) || (b == "SetupTasks" && kAfterTheSetUp.count(a));
}

struct Layout : ::testing::Test, scenes_testing::ShopPlayer {
    engine::Object* canvasOf(engine::Object* o) {
        while (o->parent()) o = o->parent();
        return o;
    }
    /// The widget boxes of everything shown, by object, at the current screen size.
    std::map<const engine::Object*, Rect> boxes() {
        std::map<const engine::Object*, Rect> out;
        for (const engine::UiWidget& w : w->service<engine::UiService>().widgets()) {
            Rect r;
            for (engine::Vec2 c : w.box.corners()) r.add({c.x, c.y, c.x, c.y});
            out[&w.component->object()].add(r);
        }
        return out;
    }
    /// The area of an object and everything shown under it.
    Rect extent(const engine::Object& o, const std::map<const engine::Object*, Rect>& widgets) {
        Rect r;
        if (auto it = widgets.find(&o); it != widgets.end()) r.add(it->second);
        for (int i = 0; i < o.childCount(); ++i)
            if (o.child(i)->activeInHierarchy()) r.add(extent(*o.child(i), widgets));
        return r;
    }
    /// Parts of `o` that partially overlap, at any depth.
    void checkParts(const engine::Object& o, const std::map<const engine::Object*, Rect>& widgets,
                    const std::string& where) {
        std::vector<std::pair<const engine::Object*, Rect>> parts;
        for (int i = 0; i < o.childCount(); ++i) {
            const engine::Object* c = o.child(i);
            if (!c->activeInHierarchy()) continue;
            Rect r = extent(*c, widgets);
            if (!r.empty()) parts.push_back({c, r});
            checkParts(*c, widgets, where);
        }
        for (size_t a = 0; a < parts.size(); ++a)
            for (size_t b = a + 1; b < parts.size(); ++b) {
                const auto& [oa, ra] = parts[a];
                const auto& [ob, rb] = parts[b];
                if (overlap(ra, rb) && !holds(ra, rb) && !holds(rb, ra))
                    ADD_FAILURE() << where << ": " << oa->name() << " " << describe(ra) << " and "
                                  << ob->name() << " " << describe(rb) << " under " << o.name() << " overlap";
            }
    }
    void checkOnScreen(const std::map<const engine::Object*, Rect>& widgets, Size s,
                       const std::string& where) {
        Rect screen{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
        for (const auto& [o, r] : widgets)
            if (!holds(screen, r))
                ADD_FAILURE() << where << ": " << o->name() << " " << describe(r) << " is off screen";
    }
    void resize(Size s) {
        input().setScreenSize({static_cast<float>(s.width), static_cast<float>(s.height)});
        w.step(1, kDt);  // the action bar and the panels' fit follow the screen
    }
    static void showAll(engine::Object& o) {
        o.setActive(true);
        for (int i = 0; i < o.childCount(); ++i) showAll(*o.child(i));
    }
};

TEST_F(Layout, HudLayoutNoOverlapsAtFourScreenSizes) {
    engine::Object& hud = at("HUD");
    engine::Object& actions = at("ActionButtons");
    showAll(hud);
    at("HUD/EnergyPanel/Label").setActive(false);  // the energy icon stands for it
    at("HUD/Level/Icon").setActive(true);
    showAll(at("ActionButtons/BoxInfo"));
    showAll(at("ActionButtons/Controls"));
    for (const char* o : {"ActionButtons/BinHint", "ActionButtons/PickUpHand", "ActionButtons/BinHand"})
        at(o).setActive(true);
    // The most actions one look can show: holding a stand kit at the bin, by a cage door, under the
    // shop name, by the computer.
    auto* keys = actions.get<scenes::pet_shop::ActionKeys>();
    ASSERT_TRUE(keys);
    for (auto& a : keys->actions) a.button->object().setActive(false);
    for (const char* o : {"ActionButtons/Bin", "ActionButtons/OpenBox", "ActionButtons/Throw",
                          "ActionButtons/Door", "ActionButtons/ShopName", "HUD/InteractButton"})
        at(o).setActive(true);
    at("Panels/SetupTasks").setActive(true);

    for (Size s : kSizes) {
        resize(s);
        std::string where = std::to_string(s.width) + "x" + std::to_string(s.height);
        auto widgets = boxes();
        checkOnScreen(widgets, s, where);
        std::vector<std::pair<const engine::Object*, Rect>> pieces;
        for (engine::Object* canvas : {&hud, &actions})
            for (int i = 0; i < canvas->childCount(); ++i)
                if (canvas->child(i)->activeInHierarchy())
                    pieces.push_back({canvas->child(i), extent(*canvas->child(i), widgets)});
        pieces.push_back({&at("Panels/SetupTasks"), extent(at("Panels/SetupTasks"), widgets)});
        EXPECT_GT(pieces.size(), 25u);
        for (size_t a = 0; a < pieces.size(); ++a) {
            checkParts(*pieces[a].first, widgets, where);
            for (size_t b = a + 1; b < pieces.size(); ++b) {
                const auto& [oa, ra] = pieces[a];
                const auto& [ob, rb] = pieces[b];
                if (!ra.empty() && !rb.empty() && overlap(ra, rb) && !neverTogether(oa->name(), ob->name()))
                    ADD_FAILURE() << where << ": " << oa->name() << " " << describe(ra) << " and "
                                  << ob->name() << " " << describe(rb) << " overlap";
            }
        }
    }
}

TEST_F(Layout, HudLayoutEveryPanelFitsTheScreenWithNoOverlapsAtFourScreenSizes) {
    engine::Object& panels = at("Panels");
    std::vector<engine::Object*> all;
    for (int i = 0; i < panels.childCount(); ++i) all.push_back(panels.child(i));
    for (engine::Object* panel : all) {
        for (engine::Object* other : all) other->setActive(other == panel);
        for (Size s : kSizes) {
            resize(s);
            std::string where =
                panel->name() + " at " + std::to_string(s.width) + "x" + std::to_string(s.height);
            std::map<const engine::Object*, Rect> widgets;
            for (const auto& [o, r] : boxes())
                if (canvasOf(const_cast<engine::Object*>(o)) == &panels) widgets[o] = r;
            checkOnScreen(widgets, s, where);
            checkParts(*panel, widgets, where);
        }
    }
}

}  // namespace
