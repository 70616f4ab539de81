// The counter screen: the waiting notice, the cash panel with what was handed over and the change
// due, the change buttons (ten denominations, take back, take all back, done), the card panel with the
// keypad, the wrong-amount notice, and the day's statistics.
#include "engine/format/format.h"
#include "game/customers/counter_manager.h"
#include "scenes/pet_shop/counter_content.h"
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/ui.h"

namespace scenes::pet_shop {

using ui::Place;

namespace {

constexpr engine::Color kNoteColour{0.3f, 0.62f, 0.35f, 1};
constexpr engine::Color kCoinColour{0.85f, 0.7f, 0.25f, 1};
constexpr engine::Vec2 kSideSize{520, 700};
constexpr float kWrongSeconds = 1.5f;

/// Hides its object a while after it was shown, as the notice's animation would.
class HideAfter : public engine::Component {
public:
    float seconds = kWrongSeconds;
    ENGINE_INSPECT(HideAfter, seconds)

protected:
    // Runs at each activation, so whoever shows the object needs no timer of its own: the wait
    // starts with setActive(true) and ends by switching the object off again.
    void onEnable() override { startRoutine(hide()); }

private:
    engine::Routine hide() {
        co_await engine::Wait{seconds};
        object().setActive(false);
    }
};

// Makes a panel that hugs one screen edge and starts hidden. The pivot follows the side, 1 for
// right and 0 for left, so the panel's own outer edge sits 30 units in from the screen edge; the
// offset has to change sign with it.
engine::Object& sidePanel(engine::Object& screen, std::string name, bool right) {
    auto& back = ui::image(
        screen, std::move(name),
        {right ? ui::kRight : ui::kLeft, {right ? -30.f : 30.f, -40}, kSideSize, {right ? 1.f : 0.f, 0.5f}},
        ui::kPanelColour);
    back.object().setActive(false);
    return back.object();
}

// Adds a button whose click runs f on the counter manager. f is copied into the listener and
// called after the builder has returned, so it must capture by value and not by reference to a
// local.
template <class F>
engine::Button& action(engine::Object& panel, std::string name, const Place& place, std::string label,
                       game::CounterManager& counter, F f) {
    auto& b = ui::button(panel, std::move(name), place, std::move(label));
    // A handle instead of the reference, tested at each click: once the manager is gone the button
    // does nothing.
    engine::Handle<game::CounterManager> self(counter);
    b.onClick.addListener([self, f] {
        if (game::CounterManager* c = self.get()) f(*c);
    });
    return b;
}

void buildCashPanels(engine::Object& screen, game::CounterManager& counter) {
    auto& cash = sidePanel(screen, "CashPayment", false);
    ui::text(cash, "Title", {ui::kTop, {0, -50}, {480, 60}}, "Cash", 48);
    counter.Received = valueRow(cash, "Received", "Received", -150);
    counter.Total = valueRow(cash, "Total", "Total", -240);
    counter.Change = valueRow(cash, "Change", "Change", -330);
    counter.Give = valueRow(cash, "Give", "Given", -460, 56);
    counter.CashPayment = cash;

    auto& change = sidePanel(screen, "ChangePanel", true);
    ui::text(change, "Title", {ui::kTop, {0, -50}, {480, 60}}, "Give change", 44);
    int i = 0;
    // Fills two columns from left to right, one line for every two amounts. The fourth amount has
    // i = 3, so col = 1 and line = 1, which puts it at x = 120, y = -220.
    for (const auto& d : game::CounterManager::kDenominations) {
        const int col = i % 2, line = i / 2;
        // Amounts under a dollar are labelled in cents: 0.25 gives "25c", while 5 gives "$5".
        // Rounding matters, as many decimal fractions have no exact binary form and truncating
        // could leave them a cent short.
        std::string label = d.amount < 1 ? engine::format::integer(std::lround(d.amount * 100)) + "c"
                                         : "$" + engine::format::general(d.amount);
        float amount = d.amount;
        auto& b = action(change, "Give " + engine::format::general(d.amount),
                         {ui::kTop,
                          {-120.f + 240.f * static_cast<float>(col), -130 - 90.f * static_cast<float>(line)},
                          {220, 76}},
                         label, counter, [amount](game::CounterManager& c) { c.AddGiveChange(amount); });
        if (auto* img = b.get<engine::Image>()) img->color = d.amount < 1 ? kCoinColour : kNoteColour;
        ++i;
    }
    action(change, "Undo", {ui::kBottom, {-165, 40}, {150, 80}, {0.5f, 0}}, "Undo", counter,
           [](game::CounterManager& c) { c.ReverseMoney(); });
    action(change, "Reset", {ui::kBottom, {0, 40}, {150, 80}, {0.5f, 0}}, "Reset", counter,
           [](game::CounterManager& c) { c.Resetgivechange(); });
    action(change, "Done", {ui::kBottom, {165, 40}, {150, 80}, {0.5f, 0}}, "Done", counter,
           [](game::CounterManager& c) { c.Done(); });
    counter.ChangePanel = change;
}

void buildCardPanels(engine::Object& screen, game::CounterManager& counter) {
    auto& card = sidePanel(screen, "CardPayment", false);
    ui::text(card, "Title", {ui::kTop, {0, -50}, {480, 60}}, "Card", 48);
    // The card total has a text of its own, apart from the Total of the cash panel, so writing one
    // leaves the other unchanged.
    counter.total2 = valueRow(card, "Total", "Total", -150, 56);
    ui::text(card, "Hint", {ui::kTop, {0, -260}, {480, 120}}, "Type the total on the card reader", 32);
    counter.CardPayment = card;

    auto& keypad = sidePanel(screen, "CardReader", true);
    keypad.add<game::CardSystem>();
    ui::text(keypad, "Title", {ui::kTop, {0, -50}, {480, 60}}, "Card reader", 44);
    // Made before the entry text at the same place, so the digits are drawn on top of it.
    ui::image(keypad, "Display", {ui::kTop, {0, -130}, {440, 80}}, {0.08f, 0.2f, 0.12f, 1});
    counter.cardinput_txt =
        ui::text(keypad, "Entry", {ui::kTop, {0, -130}, {420, 70}}, "", 52, engine::TextAlign::Right);
    // Both decimal signs have a key, and each is passed on as it is, so CardCheckOut receives "."
    // or "," as well as digits.
    const char* keys[4][3] = {{"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}, {".", "0", ","}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            std::string key = keys[r][c];
            std::string name = key == "." ? "KeyPoint" : key == "," ? "KeyComma" : "Key" + key;
            // Rows go downwards: the "6" at r = 1, c = 2 lands at x = 150, y = -335. The lambda
            // holds its own copy of the key, since the loop's string is gone by the time of a
            // click.
            action(keypad, name,
                   {ui::kTop,
                    {-150.f + 150.f * static_cast<float>(c), -240 - 95.f * static_cast<float>(r)},
                    {130, 80}},
                   key, counter, [key](game::CounterManager& cm) { cm.CardCheckOut(key); });
        }
    action(keypad, "Clear", {ui::kBottom, {-110, 30}, {200, 80}, {0.5f, 0}}, "Clear", counter,
           [](game::CounterManager& c) { c.ClearCard(); });
    action(keypad, "Enter", {ui::kBottom, {110, 30}, {200, 80}, {0.5f, 0}}, "Enter", counter,
           [](game::CounterManager& c) { c.CardDone(); });
    counter.cardSystemPanel = keypad;
}

}  // namespace

// Puts caption and value 120 units to either side of the middle and returns only the value's text,
// since the caption stays fixed. The value reads "$0" until its owner writes to it. The end-of-day
// panel is built with this too, so a change of layout shows there as well.
engine::Handle<engine::Text> valueRow(engine::Object& panel, const std::string& name,
                                      const std::string& caption, float y, float size) {
    ui::text(panel, name + "Label", {ui::kTop, {-120, y}, {240, 60}}, caption, 34, engine::TextAlign::Left);
    return ui::text(panel, name, {ui::kTop, {120, y}, {240, 60}}, "$0", size, engine::TextAlign::Right);
}

// Stores in the manager handles to what it shows, hides or writes, while the buttons call back
// into it. The stats panel has to exist beforehand, as the Today button toggles it.
void buildCounterPanels(game::CounterManager& counter, engine::Object& screen, engine::Object& stats) {
    auto& waiting =
        ui::image(screen, "Waiting", {ui::kTop, {0, -130}, {700, 70}, {0.5f, 1}}, ui::kPanelColour);
    ui::text(waiting.object(), "Text", {ui::kCentre, {0, 0}, {680, 60}}, "Tap the products into the bag", 34);
    counter.Waiting = waiting.object();
    buildCashPanels(screen, counter);
    buildCardPanels(screen, counter);

    auto& wrong =
        ui::text(screen, "WrongValue", {ui::kTop, {0, -220}, {700, 70}, {0.5f, 1}}, "Wrong amount", 48);
    wrong.color = engine::Color::red();
    wrong.object().add<HideAfter>();
    wrong.object().setActive(false);
    counter.WrongValue = wrong.object();

    auto& today = ui::button(screen, "Today", {ui::kTopRight, {-300, -130}, {200, 90}, {1, 1}}, "Today");
    engine::Handle<game::CounterManager> self(counter);
    engine::Handle<engine::Object> panel(stats);
    today.onClick.addListener([self, panel] {
        if (!self || !panel) return;
        // Publishing comes before the flip, so the panel opens with figures from this click;
        // closing it goes through the same two steps.
        self->PublishStats();
        panel->setActive(!panel->activeSelf());
    });
}

// The value texts go to the counter manager; the panel itself is returned for whoever has to show
// or hide it.
engine::Object& buildDayStats(Shop& shop, game::CounterManager& counter) {
    auto& stats = ui::panel(shop.panels, "DayStats", {620, 520}, false);
    ui::text(stats, "Title", {ui::kTop, {0, -50}, {560, 60}}, "Today", 48);
    counter.supplies_txt = valueRow(stats, "Supplies", "Supplies", -130);
    counter.income_txt = valueRow(stats, "Income", "Sales", -210);
    counter.profit_txt = valueRow(stats, "Profit", "Profit", -290);
    counter.customers_txt = valueRow(stats, "Customers", "Customers", -370);
    counter.balance_txt = valueRow(stats, "Balance", "Balance", -450);
    return stats;
}

}  // namespace scenes::pet_shop
