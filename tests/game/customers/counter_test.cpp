// The counter's payments: the cash set-up, change given note by note with take-back and reset, the
// keypad, the approval with its money, task and statistics, and the taps on cash and card.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/format/format.h"
#include "engine/testing/expect.h"
#include "game/core/saved_keys.h"
#include "game/ordering/supplies_cost.h"
#include "tests/game/customers/checkout_fixtures.h"

namespace game::testing {
namespace {

using engine::Color;

/// Seeds the world so that the next payment set-up of `total` draws `received`.
void seedToReceive(engine::World& w, float total, int received) {
    // A separate generator tries the seeds, and the first one that fits is put into the world. For
    // a total of 7.35 the draw lies between 8.35 and 17.35 and is cut to whole dollars, so
    // receiving 12 needs a draw from 12 up to just below 13. The result holds only for the world's
    // next draw, so call this right before the set-up.
    for (uint64_t seed = 1; seed < 1000; ++seed) {
        engine::Random r(seed);
        if (std::trunc(r.floatInclusive(total + 1, total + 10)) == static_cast<float>(received)) {
            w.random().reseed(seed);
            return;
        }
    }
    // FAIL leaves only this function: the test is marked as failed, but the caller runs on with
    // the world's old seed.
    FAIL() << "no seed draws " << received;
}

// The world is declared before the counter that is built in it, and cm after the c it refers to.
// Counter is not set here as it is for the checkout tests, so the tap tests set it themselves.
struct CounterTest : ::testing::Test {
    engine::testing::World w;
    Counter c = makeCounter(w);
    CounterManager& cm = *c.counter;

    void SetUp() override { w.step(1, kDt); }

    void receiveNext(float total, int received) { seedToReceive(w.world(), total, received); }
    // The seed has to be set before CashPaymentCheck, which draws the received cash; anything
    // drawn in between would change the amount.
    void cashSale(float total, int received) {
        receiveNext(total, received);
        cm.ChangeCashPanel();
        cm.CashPaymentCheck(total);
    }
    void give(std::initializer_list<float> amounts) {
        for (float a : amounts) cm.AddGiveChange(a);
    }
    bool shown(const engine::Handle<engine::Object>& o) { return o->activeSelf(); }
    std::string text(const engine::Handle<engine::Text>& t) { return t->text; }
};

// Customer pays $12 for $7.35, so the change is 12 - 7.35 = 4.65. The test goes through one wrong
// attempt, a take-back and the exact sum, all within the same open sale.
TEST_F(CounterTest, ExactChangeNoteByNoteApprovesTheSaleAndCreditsItsTotal) {
    cashSale(7.35f, 12);
    EXPECT_EQ(text(cm.Received), "$12");
    EXPECT_EQ(text(cm.Total), "$7.35");
    EXPECT_EQ(text(cm.total2), "$7.35");
    EXPECT_EQ(text(cm.Change), "$4.65");
    EXPECT_EQ(cm.Give->color, (Color{1, 0.92156863f, 0.015686275f, 1}));
    EXPECT_TRUE(shown(cm.CashPayment));
    EXPECT_TRUE(shown(cm.ChangePanel));
    EXPECT_FALSE(shown(cm.Waiting));

    // $5.00 is more than the $4.65 due, so the sum shows red and confirming it must neither serve
    // the customer nor close the sale.
    give({5});
    EXPECT_EQ(text(cm.Give), "$5.00");
    EXPECT_EQ(cm.Give->color, Color::red());
    cm.Done();
    EXPECT_TRUE(shown(cm.WrongValue));
    EXPECT_EQ(cm.happy_customers, 0);

    cm.ReverseMoney();
    EXPECT_EQ(text(cm.Give), "$0.00");
    // Four ones, 0.5, 0.1 and 0.05 make 4.65 from seven pieces. Adding these as floats is not
    // exact, yet the sum has to match the change to the cent.
    give({1, 1, 1, 1, 0.5f, 0.1f, 0.05f});
    EXPECT_EQ(text(cm.Give), "$4.65");
    EXPECT_EQ(cm.Give->color, Color::green());
    EXPECT_EQ(cm.Moneycache.size(), 7u);
    cm.Done();

    // The balance gets the sale total, whatever the change counted out.
    EXPECT_FLOAT_EQ(c.ledger->cashMoney, 107.35f);
    EXPECT_EQ(text(c.ledger->Cash), "$107.35");
    // The approval also writes the new balance to the store, so the saved value must equal the one
    // in the ledger.
    EXPECT_FLOAT_EQ(store(w).getFloat(keys::Cash), 107.35f);
    EXPECT_FLOAT_EQ(cm.Gains, 7.35f);
    EXPECT_EQ(cm.happy_customers, 1);
    EXPECT_FLOAT_EQ(c.ledger->fillamount, 10);
    EXPECT_EQ(text(cm.Give), "$0");
    EXPECT_TRUE(shown(cm.Waiting));
    EXPECT_FALSE(shown(cm.CashPayment));
    EXPECT_FALSE(shown(cm.ChangePanel));
    EXPECT_TRUE(cm.Moneycache.empty());
    EXPECT_TRUE(cm.OldMoney.empty());
    EXPECT_EQ(playedClips(w).back(), "coin");

    // The line moves up 0.2 s later.
    w.run(0.1f, kDt);
    EXPECT_EQ(c.queue->reassigns, 0);
    // The checks at 0.1 s and 0.22 s enclose the 0.2 s delay.
    w.run(0.12f, kDt);
    EXPECT_EQ(c.queue->reassigns, 1);
}

// With $4.65 due, the three sums are one cent over, five cents short and one cent short. The last
// is made up with four 0.01 pieces, so that rounding in the float sum cannot hide the missing
// cent.
TEST_F(CounterTest, ChangeOneCentOffEitherWayIsWrongAndTheSaleStaysOpen) {
    struct Case {
        std::initializer_list<float> given;
        const char* shows;
    };
    for (const Case& k :
         {Case{{1, 1, 1, 1, 0.5f, 0.1f, 0.05f, 0.01f}, "$4.66"}, Case{{1, 1, 1, 1, 0.5f, 0.1f}, "$4.60"},
          Case{{1, 1, 1, 1, 0.5f, 0.1f, 0.01f, 0.01f, 0.01f, 0.01f}, "$4.64"}}) {
        // Every case gets its own world and counter, so a red sum or a WrongValue panel from the
        // case before cannot make this one pass.
        engine::testing::World fresh;
        Counter other = makeCounter(fresh);
        fresh.step(1, kDt);
        CounterManager& counter = *other.counter;
        seedToReceive(fresh.world(), 7.35f, 12);
        counter.CashPaymentCheck(7.35f);
        for (float a : k.given) counter.AddGiveChange(a);
        EXPECT_EQ(counter.Give->text, k.shows);
        EXPECT_EQ(counter.Give->color, Color::red()) << k.shows;
        counter.Done();
        EXPECT_TRUE(counter.WrongValue->activeSelf()) << k.shows;
        EXPECT_EQ(counter.happy_customers, 0) << k.shows;
        // 100 is the opening balance; a refused sale must leave it alone.
        EXPECT_FLOAT_EQ(other.ledger->cashMoney, 100) << k.shows;
    }
}

TEST_F(CounterTest, DenominationsOutsideTheTenAreIgnored) {
    cashSale(7.35f, 12);
    give({2, 100, 0.25f});
    EXPECT_TRUE(cm.Moneycache.empty());
    // The five small pieces make 0.86 and the five large ones 86, together 86.86. They are given
    // from the smallest to the largest, the order of Money_Prefabs, which lets the loop below
    // compare by index.
    give({0.01f, 0.05f, 0.1f, 0.2f, 0.5f, 1, 5, 10, 20, 50});
    ASSERT_EQ(cm.Moneycache.size(), 10u);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(cm.Moneycache[i]->name(), cm.Money_Prefabs[i].name() + "(Clone)") << "note " << i;
    EXPECT_EQ(text(cm.Give), "$86.86");
    EXPECT_EQ(playedClips(w)[0], "click13");
    // Entries 0 and 5 stand for the 0.01 and the 1, which have different sounds. This matches by
    // position, so an extra clip from the set-up or from an ignored amount would shift it.
    EXPECT_EQ(playedClips(w)[5], "click12");
}

// Three pieces worth 6.10 are on the desk. The newest leaves first: 0.1 goes by 0.21 s and leaves
// $6.00, then the 5, then the 1.
TEST_F(CounterTest, ResetTakesTheNotesBackOneEveryFifthOfASecondAndBlocksGivingMeanwhile) {
    cashSale(7.35f, 12);
    give({1, 5, 0.1f});
    cm.Resetgivechange();
    w.run(0.21f, kDt);
    EXPECT_EQ(cm.Moneycache.size(), 2u);
    EXPECT_EQ(text(cm.Give), "$6.00");
    // A note given now would join the list that the reset is emptying, so the call must change
    // nothing.
    cm.AddGiveChange(1);
    EXPECT_EQ(cm.Moneycache.size(), 2u) << "giving is blocked while the reset runs";
    w.run(0.2f, kDt);
    EXPECT_EQ(cm.Moneycache.size(), 1u);
    w.run(0.2f, kDt);
    EXPECT_TRUE(cm.Moneycache.empty());
    EXPECT_EQ(text(cm.Give), "$0.00");
    EXPECT_FALSE(cm.Allow);
    // Allow comes back one interval after the last note has gone, so at about 0.6 s the list is
    // empty but giving is still blocked, and by about 0.8 s it is open again.
    w.run(0.2f, kDt);
    EXPECT_TRUE(cm.Allow);
    cm.AddGiveChange(1);
    EXPECT_EQ(cm.Moneycache.size(), 1u);
}

TEST_F(CounterTest, TakingANoteBackLowersItsPileAfterItRose) {
    cashSale(7.35f, 12);
    std::vector<float> heights;
    for (auto* p : c.piles) heights.push_back(p->position().y);
    give({1});
    // The note knows its pile only through its target, whose parent is the pile. Fetch it before
    // the take-back, because ReverseMoney removes the note from Moneycache.
    engine::Object* pile = cm.Moneycache.back()->get<LerpingClass>()->toMoveTo->parent();
    float before = pile->position().y;
    w.run(0.3f, kDt);
    // The note is taken back at 0.3 s, before its pile has risen. The rise at 1 s still happens,
    // and the lowering follows 1 s after the take-back, at 1.3 s. The pile therefore ends level
    // only if both take place.
    cm.ReverseMoney();
    w.run(0.72f, kDt);
    EXPECT_NEAR(pile->position().y, before + LerpingClass::kPileStep, 1e-6f) << "raised at 1 s";
    // The checks fall at about 1.02 s and 1.34 s, just after each of the two movements.
    w.run(0.32f, kDt);
    EXPECT_NEAR(pile->position().y, before, 1e-6f) << "lowered at 1.3 s";
    EXPECT_TRUE(cm.Moneycache.empty());
}

TEST_F(CounterTest, AnApprovalPutsThePilesBackWhereTheyWere) {
    cashSale(7.35f, 12);
    // Starting heights are kept for each pile, since the piles need not be equally high.
    std::vector<float> heights;
    for (auto* p : c.piles) heights.push_back(p->position().y);
    give({1, 1, 1, 1, 0.5f, 0.1f, 0.05f});
    // A pile rises 1 s after its note was given, so by now all seven have been counted in.
    w.run(1.1f, kDt);
    float raised = 0;
    // Different denominations may raise different piles, so only the sum over all of them is
    // known: one step for each of the seven pieces.
    for (size_t i = 0; i < c.piles.size(); ++i) raised += c.piles[i]->position().y - heights[i];
    EXPECT_NEAR(raised, 7 * LerpingClass::kPileStep, 1e-5f);
    cm.Done();
    w.step(1, kDt);
    // Here each pile is compared on its own, because a sum could hide one that is too high and
    // another that is too low.
    for (size_t i = 0; i < c.piles.size(); ++i) EXPECT_NEAR(c.piles[i]->position().y, heights[i], 1e-6f) << i;
}

// One decimal digit means tens of cents, so 12.5 is 1250 and .5 is 50, and a missing fraction
// means none, so 12. is 1200. Three decimals, a second point, a sign, a letter, no digits at all
// or too large a number give no value instead of a rounded or shortened one.
TEST_F(CounterTest, KeypadEntriesReadAPointOrACommaAsWholeCents) {
    struct Case {
        const char* typed;
        std::optional<long> cents;
    };
    for (const Case& k :
         {Case{"12.50", 1250}, Case{"12,50", 1250}, Case{"12.5", 1250}, Case{"12,5", 1250}, Case{"12", 1200},
          Case{"012.05", 1205}, Case{".5", 50}, Case{"12.", 1200}, Case{"12.505", std::nullopt},
          Case{"1.2.3", std::nullopt}, Case{"", std::nullopt}, Case{".", std::nullopt},
          Case{"-12.5", std::nullopt}, Case{"12a", std::nullopt}, Case{"99999999999", std::nullopt}})
        EXPECT_EQ(CounterManager::enteredCents(k.typed), k.cents) << "'" << k.typed << "'";
}

TEST_F(CounterTest, ACardEntryOfTheTotalApprovesAndAnyOtherIsWrong) {
    cashSale(12.5f, 20);
    cm.Change_CardPanel();
    auto& card = w->create("Card");
    cm.cardref = card;
    for (const char* key : {"1", "2", ".", "5", "1"}) cm.CardCheckOut(key);
    EXPECT_EQ(text(cm.cardinput_txt), "12.51");
    cm.CardDone();
    EXPECT_TRUE(shown(cm.WrongValue));
    EXPECT_EQ(cm.happy_customers, 0);
    cm.ClearCard();
    cm.CardCheckOut("abc");
    // The panel is still up from the wrong entry. Hiding it by hand lets the next check tell
    // whether CardDone shows it again.
    cm.WrongValue->setActive(false);
    cm.CardDone();
    EXPECT_FALSE(shown(cm.WrongValue)) << "an entry that is no number does nothing";
    cm.ClearCard();
    for (const char* key : {"1", "2", ",", "5", "0"}) cm.CardCheckOut(key);
    cm.CardDone();
    EXPECT_EQ(cm.happy_customers, 1);
    // 100 + 12.5 = 112.5; crediting the $20 that was drawn would give 120.
    EXPECT_FLOAT_EQ(c.ledger->cashMoney, 112.5f) << "the card pays the total, not what was drawn";
    EXPECT_EQ(text(cm.cardinput_txt), "");
    EXPECT_FALSE(shown(cm.CardPayment));
    EXPECT_FALSE(shown(cm.cardSystemPanel));
    EXPECT_TRUE(shown(cm.Waiting));
    // The card object is only looked for after a step, by which time its removal has taken effect
    // and the handle is false.
    w.step(1, kDt);
    EXPECT_FALSE(cm.cardref) << "the card is gone";
}

TEST_F(CounterTest, TaskEighteenIsDoneOnceTwoCustomersWereServedWhileOrBeforeItShows) {
    // The list must reach past the steps used here, 18 and 19.
    c.ledger->Tasks.resize(21);
    // Receiving 5 for a total of 3 leaves 2 to give back, so two ones approve the sale.
    auto sale = [&] {
        cashSale(3, 5);
        give({1, 1});
        cm.Done();
    };
    c.ledger->taskno = 18;
    sale();
    EXPECT_EQ(c.ledger->taskno, 18);
    sale();
    EXPECT_EQ(c.ledger->taskno, 19) << "the second sale";
    sale();
    EXPECT_EQ(c.ledger->taskno, 19) << "a later sale does not pass the next step";
    // Two customers were served before the step showed (the shop was opened before it was asked
    // for): the first sale while it shows completes it.
    c.ledger->taskno = 18;
    // Three customers have been served by now and this sale makes four. The step must therefore
    // ask for at least two, not exactly two, or it could never be completed here.
    sale();
    EXPECT_EQ(c.ledger->taskno, 19);
    EXPECT_EQ(cm.happy_customers, 4);
}

TEST_F(CounterTest, ConfirmingWithoutAnOpenSaleDoesNothing) {
    cm.Done();  // give 0 equals the change 0 of no sale
    // An entry of 0 equals the total of no sale just as the empty change does, so equality alone
    // must not approve.
    cm.CardCheckOut("0");
    cm.CardDone();
    // Half a second outlasts the 0.2 s before the line moves up, so an approval that should not
    // have happened would show in reassigns.
    w.run(0.5f, kDt);
    EXPECT_EQ(cm.happy_customers, 0);
    EXPECT_EQ(c.queue->reassigns, 0);
    EXPECT_FLOAT_EQ(c.ledger->cashMoney, 100);
    EXPECT_FALSE(shown(cm.WrongValue));
    // After an approval the same holds until the next sale is set up.
    cashSale(3, 5);
    give({1, 1});
    cm.Done();
    // The first press closed the sale, so the second must not count the same customer again.
    cm.Done();
    EXPECT_EQ(cm.happy_customers, 1);
}

TEST_F(CounterTest, StatisticsShowTheDaysSuppliesSalesAndProfit) {
    cm.PublishStats();
    EXPECT_EQ(text(cm.profit_txt), "$0");
    EXPECT_EQ(cm.profit_txt->color, Color::red()) << "no profit is shown red";
    // The cost goes into the day's figures only. With no income yet the profit is 0 - 32 = -32.
    addSuppliesCost(w.world(), 32);  // a paid cart
    cm.PublishStats();
    EXPECT_EQ(text(cm.supplies_txt), "$-32");
    EXPECT_EQ(text(cm.profit_txt), "$-32");
    EXPECT_EQ(cm.profit_txt->color, Color::red());
    cashSale(40, 45);
    give({5});
    cm.Done();
    // Profit is now 40 - 32 = 8 and turns green. The balance is 100 + 40 = 140, because the
    // supplies cost was recorded without taking it from the cash.
    cm.PublishStats();
    EXPECT_EQ(text(cm.income_txt), "$+40");
    EXPECT_EQ(text(cm.profit_txt), "$8");
    EXPECT_EQ(cm.profit_txt->color, Color::green());
    EXPECT_EQ(text(cm.customers_txt), "1");
    EXPECT_EQ(text(cm.balance_txt), "140");
}

// Two events can ask for the set-up of a cash sale, the tap and the landing of the cash. Whichever
// comes second must not draw a new amount, until the next bag opens a new sale.
TEST_F(CounterTest, TakingTheCashByTapSetsThePaymentUpOncePerSale) {
    cm.AIOn = true;
    cm.Counter = true;
    CustomerStandIn& customer = makeCustomer(w, 7.35f);
    w.step(1, kDt);
    engine::Object& cash = *customer.object().find("Hand/Cash");
    // The tap sets the payment up at once, so the seed has to be in place before it.
    receiveNext(7.35f, 12);
    tapOn(w, *c.camera, cash);
    EXPECT_EQ(customer.taken, 1);
    EXPECT_FALSE(customer.customerAnimator()->getBool("give"));
    EXPECT_EQ(text(cm.Received), "$12");
    EXPECT_TRUE(shown(cm.CashPayment));
    // The world is now prepared to draw 15, so a second set-up would be visible as $15 instead of
    // $12.
    receiveNext(7.35f, 15);
    tapOn(w, *c.camera, cash);
    EXPECT_EQ(customer.taken, 1) << "the cash is taken once";
    customer.land();
    EXPECT_EQ(text(cm.Received), "$12") << "the landing cash does not redraw the payment";
    EXPECT_EQ(text(cm.Change), "$4.65");
    // The next customer's bag opens a new sale.
    give({1, 1, 1, 1, 0.5f, 0.1f, 0.05f});
    cm.Done();
    cm.AddShirtCounter();
    EXPECT_EQ(c.queue->paymentTimes, 1);
    customer.amountToPay = 3;
    receiveNext(3, 5);
    // No tap this time: the sale is new, so the landing itself sets the payment up and draws $5.
    customer.land();
    EXPECT_EQ(text(cm.Received), "$5");
}

TEST_F(CounterTest, TakingTheCardLaysItDownAndOpensTheCardPanelHalfASecondLater) {
    cm.Counter = true;
    CustomerStandIn& customer = makeCustomer(w, 12.5f);
    w.step(1, kDt);
    engine::Object& card = *customer.object().find("Hand/Card");
    cm.CashPaymentCheck(12.5f);  // a card payer's totals are ready when it holds the card out
    tapOn(w, *c.camera, card);
    EXPECT_EQ(cm.cardref.get(), &card);
    // Without a parent the card no longer follows the hand while it moves to the desk.
    EXPECT_EQ(card.parent(), nullptr) << "no longer in the customer's hand";
    EXPECT_FALSE(customer.customerAnimator()->getBool("give"));
    EXPECT_FALSE(shown(cm.CardPayment));
    // The panel was still closed right after the tap; by now the card has also arrived at
    // cardpop_pos, shrunk to 0.7.
    w.run(0.5f, kDt);
    EXPECT_TRUE(shown(cm.CardPayment));
    EXPECT_TRUE(shown(cm.cardSystemPanel));
    EXPECT_FALSE(shown(cm.Waiting));
    EXPECT_VEC3_NEAR(card.position(), cm.cardpop_pos->position(), 1e-3f);
    EXPECT_VEC3_NEAR(card.localScale(), (engine::Vec3{0.7f, 0.7f, 0.7f}), 1e-3f);
}

TEST_F(CounterTest, LookingAtTheDeskOffersTheCounterAndLookingAtTheComputerHighlightsIt) {
    auto block = [&](const char* name, const char* tag, int layer, engine::Vec3 at) -> engine::Object& {
        engine::World::BuildScope scope(w.world());
        auto& o = tappable(w->create("Room"), name, tag, at);
        o.setLayer(layer);
        return o;
    };
    engine::Object& desk = block("Desk", "Desk", kCounterLayer, {0, 1, 4});
    engine::Object& pc = block("Computer", "market", 12, {3, 2, 1});
    block("Wall", "Untagged", 0, {-3, 2, 1});
    // The mask covers the wall's layer 0 as well as the computer's layer 12. Looking at the wall
    // therefore hits an object with another tag, which is a different case from looking at
    // nothing.
    cm.shopLayer = engine::layerBit(0) | engine::layerBit(12);
    cm.Shop_btn = w->create("ShopButton");
    cm.Shop_btn->setActive(false);
    engine::Object& eye = c.camera->object();
    // Turning the camera is not enough; a step has to run before the counter reacts to the new
    // direction.
    auto look = [&](engine::Vec3 at) {
        eye.lookAt(at);
        w.step(1, kDt);
    };
    look(desk.position());
    EXPECT_TRUE(shown(cm.CheckoutOn_btn));
    EXPECT_TRUE(desk.get<engine::Outline>()->enabled());
    // None of the three blocks stands in this direction, so the desk's button and outline must
    // both go off.
    look({0, 5, 1});
    EXPECT_FALSE(shown(cm.CheckoutOn_btn));
    EXPECT_FALSE(desk.get<engine::Outline>()->enabled());

    cm.ShopDetection = true;
    look(pc.position());
    EXPECT_TRUE(shown(cm.Shop_btn));
    EXPECT_TRUE(pc.get<engine::Outline>()->enabled());
    look({-3, 2, 1});  // the wall
    EXPECT_FALSE(shown(cm.Shop_btn));
    EXPECT_FALSE(pc.get<engine::Outline>()->enabled()) << "the highlight goes with the look";
}

TEST_F(CounterTest, SteppingBehindTheCounterHandsTheViewOverAndFreesThePointer) {
    auto& view = w->create("CounterView").add<engine::VirtualCamera>();
    // Priority 0 and an inactive object make the hand-over visible, and LeaveDesk has to restore
    // exactly this state.
    view.setPriority(0);
    view.object().setActive(false);
    cm.marketCam = view;
    auto& input = w->service<engine::Input>();
    input.setPointerLocked(true);
    cm.OnDesk();
    EXPECT_TRUE(view.object().activeSelf());
    EXPECT_EQ(view.priority(), CounterManager::kCounterPriority);
    EXPECT_FALSE(input.pointerLocked());
    EXPECT_TRUE(shown(cm.CheckOutLeave_btn));
    EXPECT_FALSE(shown(cm.CheckoutOn_btn));
    // Leaving undoes every change of OnDesk: view, priority, pointer lock and both buttons.
    cm.LeaveDesk();
    EXPECT_FALSE(view.object().activeSelf());
    EXPECT_EQ(view.priority(), 0);
    EXPECT_TRUE(input.pointerLocked());
    EXPECT_FALSE(shown(cm.CheckOutLeave_btn));
    EXPECT_TRUE(shown(cm.CheckoutOn_btn));
}

}  // namespace
}  // namespace game::testing
