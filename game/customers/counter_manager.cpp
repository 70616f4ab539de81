/*
 * Runs a checkout from the player's look ray to the booked sale. Each frame update either handles
 * taps behind the counter or looks for the desk, and in front of it also for the computer.
 * Products are laid out by CustomerOnCounter, AddShirtCounter then sends the customer to pay, and
 * CashPaymentCheck fixes the total and the change due. Done (cash) or CardDone (keypad) compares
 * whole cents and ends in Approve, which books the sale, clears the tray and moves the queue up.
 * The flag saleOpen ties these together: payment is accepted only between CashPaymentCheck and
 * Approve.
 */
#include "game/customers/counter_manager.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/format/format.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/shape.h"
#include "engine/state/store.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_service.h"
#include "game/core/focus_controller.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/core/saved_keys.h"
#include "game/core/sound_manager.h"
#include "game/customers/animal_checkout.h"
#include "game/customers/change_notes.h"
#include "game/customers/food_checkout.h"
#include "game/stocking/object_detection.h"

namespace game {

namespace {

using engine::format::fixed2;
using engine::format::general;
using engine::format::roundToCents;

constexpr engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};

bool shown(const engine::Handle<engine::Object>& o) { return o && o->activeSelf(); }

void outline(engine::Object* o, bool on) {
    if (!o) return;
    if (auto* h = o->get<engine::Outline>()) h->setEnabled(on);
}

void setText(const engine::Handle<engine::Text>& t, std::string s) {
    if (t) t->text = std::move(s);
}

// Amounts are compared as whole cents because floats rarely hold them exactly: 0.29f * 100 is
// about 28.999999, which rounds to 29 but would truncate to 28.
long cents(float amount) { return std::lround(static_cast<double>(amount) * 100); }

// The tapped collider may sit deep in the customer's hierarchy, while the customer component is
// looked up on the topmost object.
engine::Object& rootOf(engine::Object& o) {
    engine::Object* r = &o;
    while (r->parent()) r = r->parent();
    return *r;
}

bool tutorialDone(engine::World& w) { return w.service<engine::Store>().has(keys::tuts); }

}  // namespace

// ---- targeting and views ---------------------------------------------------------------------------

void CounterManager::update() {
    if (Counter) {
        CheckoutCast();
    } else if (shown(Shop_btn) || throwShown()) {
        // One prompt at a time: while the computer or throw button is up, the desk is not even
        // searched for.
        setActive(CheckoutOn_btn, false);
    } else {
        Desk();
    }
    // Behind the counter the computer is out of reach.
    if (!ShopDetection || Counter) return;
    // The same rule from the other side. Desk has already run in this frame, so if neither prompt
    // was up before, the desk wins over the computer.
    if (shown(CheckoutOn_btn) || throwShown()) {
        setActive(Shop_btn, false);
    } else {
        DetectShop();
    }
}

// The throw button belongs to another system, reached through the level manager. A missing link
// anywhere in the chain counts as not shown.
bool CounterManager::throwShown() const {
    LevelManager* lm = LevelManager::Instance.get();
    auto* od = lm ? dynamic_cast<ObjectDetection*>(lm->OD.get()) : nullptr;
    return od && od->itemthrow_btn && od->itemthrow_btn->object().activeSelf();
}

void CounterManager::Desk() {
    engine::Camera* cam = world().service<engine::CameraBrain>().mainCamera();
    if (!cam) return;
    engine::Object& eye = cam->object();
    auto hit = world().service<engine::PhysicsWorld>().raycast(eye.position(), eye.forward(), kLookReach,
                                                               CounterdeskLayer);
    // The ray hits only things in the layer mask, and the tag picks the desk among them. Any other
    // hit falls through and counts as looking away.
    if (hit && hit->object->compareTag("Desk")) {
        setActive(CheckoutOn_btn, true);
        outline(hit->object, true);
        // Remembered because once the player looks away the ray no longer names the desk whose
        // outline must go off.
        desktrans = *hit->object;
        return;
    }
    if (shown(CheckoutOn_btn)) {
        setActive(CheckoutOn_btn, false);
        outline(desktrans.get(), false);
    }
}

void CounterManager::DetectShop() {
    engine::Camera* cam = world().service<engine::CameraBrain>().mainCamera();
    if (!cam) return;
    engine::Object& eye = cam->object();
    auto hit =
        world().service<engine::PhysicsWorld>().raycast(eye.position(), eye.forward(), kLookReach, shopLayer);
    // Looking at a wall or anything else lets go of the computer as looking at nothing does, so its
    // highlight never stays on.
    if (!hit || !hit->object->compareTag("market")) {
        outline(temp_shop.get(), false);
        if (shown(Shop_btn)) setActive(Shop_btn, false);
        return;
    }
    setActive(Shop_btn, true);
    outline(hit->object, true);
    temp_shop = *hit->object;
}

void CounterManager::OnDesk() {
    if (engine::VirtualCamera* cam = marketCam.get()) {
        cam->object().setActive(true);
        cam->setPriority(kCounterPriority);
    }
    if (FocusController* f = FocusController::Instance.get()) f->StartingFocusing();
    // The counter is played with a free pointer: products, cash and card are tapped where they lie.
    auto& input = world().service<engine::Input>();
    input.setPointerLocked(false);
    input.setPointerVisible(true);
    // From the next update on, this switches from look rays to taps.
    Counter = true;
    outline(desktrans.get(), false);
    setActive(CheckoutOn_btn, false);
    setActive(CheckOutLeave_btn, true);
}

void CounterManager::LeaveDesk() {
    if (FocusController* f = FocusController::Instance.get()) f->EndingFocus();
    world().service<engine::Input>().setPointerLocked(true);
    Counter = false;
    // CheckoutCast stops running here, so the end of a finger still down would go unseen and the
    // first tap of the next visit would be ignored.
    isTouching = false;
    setActive(CheckoutOn_btn, true);
    setActive(CheckOutLeave_btn, false);
    if (engine::VirtualCamera* cam = marketCam.get()) {
        cam->object().setActive(false);
        cam->setPriority(0);
    }
}

void CounterManager::ShopOn() {
    if (LevelManager* lm = LevelManager::Instance.get()) lm->TaskDone(0);
    if (engine::VirtualCamera* cam = ShopCam.get()) cam->object().setActive(true);
    if (FocusController* f = FocusController::Instance.get()) f->StartingFocusing();
    // Stops DetectShop, which would otherwise bring the button and highlight back while the
    // computer's view is open.
    ShopDetection = false;
    if (engine::VirtualCamera* cam = ShopCam.get()) cam->setPriority(kShopPriority);
    setActive(Shop_btn, false);
    outline(temp_shop.get(), false);
    // Started under a name so that ShopOff can stop it.
    startRoutine("delay", delay());
}

engine::Routine CounterManager::delay() {
    co_await engine::Wait{kShopPanelDelay};
    setActive(Shop_Panel, true);
}

void CounterManager::ShopOff() {
    if (LevelManager* lm = LevelManager::Instance.get()) lm->Closing();
    if (FocusController* f = FocusController::Instance.get()) f->EndingFocus();
    ShopDetection = true;
    // If the player leaves within the 1.2 s delay, the panel would otherwise open after the view
    // has closed.
    stopRoutine("delay");
    setActive(Shop_Panel, false);
    if (engine::VirtualCamera* cam = ShopCam.get()) {
        cam->setPriority(0);
        cam->object().setActive(false);
    }
}

// ---- taps at the counter ---------------------------------------------------------------------------

void CounterManager::CheckoutCast() {
    auto& input = world().service<engine::Input>();
    if (input.touchCount() == 0) return;
    const engine::Touch& touch = input.touches().front();
    // One touch gives one tap: isTouching blocks further ones until the touch ends, or until
    // releaseTouch clears it after a card is taken. Only the first touch in the list is looked at.
    if (touch.phase == engine::TouchPhase::Began && !isTouching) {
        isTouching = true;
        // A tap on a panel or button is the UI's, not the counter's.
        if (!world().service<engine::UiService>().blockerAt(touch.position)) tapAt(touch.position);
    }
    if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)
        isTouching = false;
}

void CounterManager::tapAt(engine::Vec2 screen) {
    engine::Camera* cam = world().service<engine::CameraBrain>().mainCamera();
    if (!cam) return;
    auto ray = cam->screenPointToRay(screen, world().service<engine::Input>().screenSize());
    auto hit = world().service<engine::PhysicsWorld>().raycast(
        ray.origin, ray.direction, std::numeric_limits<float>::infinity(), CounterdeskLayer);
    if (!hit) return;
    engine::Object& o = *hit->object;
    // Once a product is tapped the leave button goes, so the player stays for the sale, and
    // Approve brings it back. Until the tutorial is done the button is left alone.
    auto hideLeave = [this] {
        if (tutorialDone(world())) setActive(CheckOutLeave_btn, false);
    };
    if (o.compareTag("Foody")) {
        if (auto* slot = o.get<Dubba>()) slot->Token();
        hideLeave();
    } else if (o.compareTag("Cloth")) {
        if (auto* item = o.get<ItemBox>()) item->Token();
        hideLeave();
    } else if (o.compareTag("Cash")) {
        takeCash(o);
    } else if (o.compareTag("Card")) {
        takeCard(o);
    }
}

void CounterManager::takeCash(engine::Object& cash) {
    // CheckoutCustomer is an interface beside the component, so the counter needs to know only
    // these two calls, not the customer's class.
    auto* customer = rootOf(cash).get<CheckoutCustomer>();
    if (!customer) {
        world().log().error("the cash '" + cash.name() + "' belongs to no customer");
        return;
    }
    // Taken once: the cash flies to the counter and is hidden there.
    if (auto* box = cash.get<engine::Collider>()) box->setEnabled(false);
    playClickSound(world(), 11);
    if (engine::Animator* a = customer->customerAnimator()) a->setBool("give", false);
    customer->LerpMoneyToDesk();
}

void CounterManager::takeCard(engine::Object& card) {
    auto* customer = rootOf(card).get<CheckoutCustomer>();
    engine::Object* pop = cardpop_pos.get();
    // Both are checked before anything changes, so after an error the card keeps its collider and
    // can be tapped again.
    if (!customer || !pop) {
        world().log().error("the card '" + card.name() +
                            "' belongs to no customer, or the counter has no cardpop_pos");
        return;
    }
    // Kept for CardDone, which destroys the card when the right total is entered.
    cardref = card;
    if (auto* box = card.get<engine::Collider>()) box->setEnabled(false);
    playClickSound(world(), 11);
    if (engine::Animator* a = customer->customerAnimator()) a->setBool("give", false);
    // Detached first, so that the customer's hand no longer carries the card along while the
    // tweens bring it to the counter.
    card.setParent(nullptr);
    outline(&card, false);
    auto& tweens = world().service<engine::Tweens>();
    tweens.jump(card, pop->position(), 0.5f, 1, kCardSeconds);
    tweens.rotate(card, pop->rotation(), kCardSeconds);
    tweens.scale(card, 0.7f, kCardSeconds);
    startRoutine("release", releaseTouch());
    // Waits as long as the tweens run (kCardSeconds), so the card panel opens when the card has
    // landed.
    startRoutine("waiting", waiting());
}

engine::Routine CounterManager::releaseTouch() {
    co_await engine::Wait{kTouchRelease};
    // Frees the next tap even if the end of this touch is never seen. A finger still held down
    // does not tap twice, since a tap needs the Began phase.
    isTouching = false;
}

engine::Routine CounterManager::waiting() {
    co_await engine::Wait{kCardSeconds};
    Change_CardPanel();
}

// ---- products and panels ---------------------------------------------------------------------------

void CounterManager::CustomerOnCounter(const std::vector<engine::Handle<ItemIDs>>& t) {
    engine::Object* food = FoodCheckout.get();
    auto* checkout = food ? food->get<FoodCheckOutSystem>() : nullptr;
    if (!checkout) {
        world().log().error("the counter has no food checkout to lay the products on");
        return;
    }
    food->setActive(true);
    checkout->Jumper(t);
}

void CounterManager::CustomerOnCounter(const std::string& Category, const std::string& Name) {
    if (Category == "Animal") {
        engine::Object* animals = AnimalCheckout.get();
        auto* checkout = animals ? animals->get<AnimalCheckoutSystem>() : nullptr;
        if (!checkout) {
            world().log().error("the counter has no animal checkout to show '" + Name + "' on");
            return;
        }
        // Clears the model of an earlier sale first, so only the animal named here is put on show.
        checkout->DisableAll();
        animals->setActive(true);
        checkout->AnimalOn(Name);
    } else if (Category == "Food") {
        setActive(FoodCheckout, true);
    }
}

bool CounterManager::Sellable(const ItemIDs& product) {
    LevelManager* lm = LevelManager::Instance.get();
    bool priced = false;
    // Without a level manager there are no price records, so nothing is sellable.
    if (lm)
        for (const auto& p : lm->ItemPrices)
            if (p.Name == product.Name) priced = true;
    if (!priced) {
        world().log().error("no price record named '" + product.Name + "': the customer leaves it");
        return false;
    }
    if (product.Category != ItemIDs::ItemCategory::Animal) return true;
    engine::Object* animals = AnimalCheckout.get();
    auto* checkout = animals ? animals->getInChildren<AnimalCheckoutSystem>(true) : nullptr;
    if (!checkout || !checkout->display(product.Name)) {
        world().log().error("no counter display model named '" + product.Name + "': the customer leaves it");
        return false;
    }
    return true;
}

void CounterManager::ChangeCashPanel() {
    setActive(CashPayment, true);
    setActive(Waiting, false);
    setActive(ChangePanel, true);
}

// Reached when a taken card lands and from CardSystem. It only switches panels: the amounts come
// from CashPaymentCheck, for card sales too.
void CounterManager::Change_CardPanel() {
    setActive(Waiting, false);
    setActive(CashPayment, false);
    setActive(CardPayment, true);
    setActive(cardSystemPanel, true);
}

void CounterManager::AddShirtCounter() {
    // A new sale: its payment is set up when the customer hands it over.
    saleOpen = false;
    if (CheckoutQueue* q = queue()) {
        q->CustomerPaymentTime();
    } else {
        world().log().error("no checkout queue to make the customer pay");
    }
}

// Searched for on each call instead of being stored, so the callers must handle null, and both log
// it.
CheckoutQueue* CounterManager::queue() const { return world().findComponent<CheckoutQueue>(); }

// ---- the payment -----------------------------------------------------------------------------------

void CounterManager::CashPaymentCheck(float Total) {
    if (saleOpen) return;  // the cash landing after an early set-up must not redraw what was shown
    saleOpen = true;
    // Whole dollars, always more than the total: for 12.35 the roll lies in 13.35 to 22.35, so 13
    // to 22 is handed over. A roll of 17.8 gives 17 and change of 4.65.
    Rec = std::trunc(world().random().floatInclusive(Total + 1, Total + 10));
    TotalAmount = roundToCents(Total);
    setText(Received, "$" + general(roundToCents(Rec)));
    // The parameter hides the text field of the same name, hence this->.
    setText(this->Total, "$" + general(TotalAmount));
    setText(total2, "$" + general(TotalAmount));
    change = roundToCents(Rec - TotalAmount);
    setText(Change, "$" + fixed2(change));
    ChangeGiveTextColor(kYellow);
}

void CounterManager::ChangeGiveTextColor(engine::Color color) {
    if (Give) Give->color = color;
}

void CounterManager::AddGiveChange(float amountToAdd) {
    // While Clear is taking notes back, a new one would be swept up by the same loop.
    if (!Allow) return;
    int index = -1;
    for (int i = 0; i < static_cast<int>(std::size(kDenominations)); ++i)
        if (kDenominations[i].amount == amountToAdd) index = i;
    if (index < 0) return;
    playClickSound(world(), kDenominations[index].sound);
    engine::Object* start = StartPos.get();
    // Checked before anything is created or counted, so a badly set up tray leaves the given sum
    // unchanged.
    if (!start || index >= static_cast<int>(Money_Prefabs.size()) || RandomPos.empty()) {
        world().log().error("the change tray has no start, no template for " + general(amountToAdd) +
                            " or no spots to lay it on");
        return;
    }
    engine::Object& note = world().instantiate(Money_Prefabs[static_cast<size_t>(index)], start->position(),
                                               engine::Quat::identity());
    // Moneycache and OldMoney run in parallel, one entry each per note. Nothing returns between
    // the two pushes, and ReverseMoney pops both.
    Moneycache.emplace_back(note);
    engine::Object* spot =
        RandomPos[static_cast<size_t>(world().random().indexBelow(static_cast<int>(RandomPos.size())))].get();
    if (auto* mover = note.get<LerpingClass>(); mover && spot) mover->Lerp(*spot);
    OldMoney.push_back(amountToAdd);
    // Rounded after each note so that float errors do not pile up over many small coins.
    give = roundToCents(give + amountToAdd);
    setText(Give, "$" + fixed2(give));
    // For 4.65 due, four 1s, a 0.5 and a 0.1 still show red at 4.60; the 0.05 turns it green. Too
    // much is red as well.
    ChangeGiveTextColor(cents(give) == cents(change) ? engine::Color::green() : engine::Color::red());
}

void CounterManager::ReverseMoney() {
    if (Moneycache.empty() || OldMoney.empty()) return;
    // The note may already be gone; its amount is taken back all the same. LerpingClass destroys
    // itself after its jump, so only a note without it is destroyed here.
    if (engine::Object* note = Moneycache.back().get()) {
        if (auto* mover = note->get<LerpingClass>()) {
            mover->Back();
        } else {
            world().destroy(*note);
        }
    }
    Moneycache.pop_back();
    give = roundToCents(give - OldMoney.back());
    setText(Give, "$" + fixed2(give));
    OldMoney.pop_back();
}

void CounterManager::Resetgivechange() {
    Allow = false;
    // A second press during a reset restarts the wait, so two loops never take notes at once.
    stopRoutine("Clear");
    startRoutine("Clear", Clear());
}

engine::Routine CounterManager::Clear() {
    co_await engine::Wait{kResetStep};
    // One note every 0.2 s, the last one laid first. Five notes take 1.2 s with the wait at the
    // start, and only then can change be given again. If Approve empties the tray meanwhile, the
    // loop simply ends.
    while (!Moneycache.empty()) {
        ReverseMoney();
        co_await engine::Wait{kResetStep};
    }
    Allow = true;
}

void CounterManager::wrongValue() {
    // Switched off first, so that it is activated afresh even when the last warning is still
    // showing.
    setActive(WrongValue, false);
    setActive(WrongValue, true);
}

void CounterManager::Done() {
    // Before the first sale give and change are both 0 and would match, so without this test a
    // press would approve an empty sale.
    if (!saleOpen) return;
    if (cents(give) != cents(change)) {
        wrongValue();
        return;
    }
    LevelManager* lm = LevelManager::Instance.get();
    // Only the total is added, as the change goes back out: 17 received less 4.65 given leaves
    // 12.35.
    if (lm) lm->cashMoney += TotalAmount;
    Approve();
}

void CounterManager::CardCheckOut(const std::string& i) {
    playClickSound(world(), 2);
    // Keys are appended unchecked; enteredCents judges the whole text when CardDone is pressed.
    if (cardinput_txt) cardinput_txt->text += i;
}

void CounterManager::ClearCard() { setText(cardinput_txt, ""); }

// Works on digits alone, so no float rounding enters the comparison. "12,05" gives 1205, ".5"
// gives 50 and "12." gives 1200. Empty text, a lone point, a sign, a second separator or a third
// decimal gives no value.
std::optional<long> CounterManager::enteredCents(const std::string& text) {
    long whole = 0, fraction = 0;
    int decimals = -1;  // digits after the separator; -1 before it
    bool digits = false;
    for (char c : text) {
        if (c == '.' || c == ',') {
            if (decimals >= 0) return std::nullopt;
            decimals = 0;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (decimals < 0) {
                if (whole > 10'000'000) return std::nullopt;
                whole = whole * 10 + (c - '0');
            } else {
                if (++decimals > 2) return std::nullopt;
                fraction = fraction * 10 + (c - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    // A single decimal means tenths: "12.5" has fraction 5, which becomes 50, giving 1250 cents.
    if (decimals == 1) fraction *= 10;
    return whole * 100 + fraction;
}

void CounterManager::CardDone() {
    if (!saleOpen || !cardinput_txt) return;
    std::optional<long> entered = enteredCents(cardinput_txt->text);
    // An entry that is no amount is passed over without the warning; only a readable but wrong one
    // shows it. In both cases the text stays until ClearCard.
    if (!entered) return;
    if (*entered != cents(TotalAmount)) {
        wrongValue();
        return;
    }
    // The card was detached from the customer in takeCard, so it would not go away together with
    // them.
    if (engine::Object* card = cardref.get()) world().destroy(*card);
    LevelManager* lm = LevelManager::Instance.get();
    if (lm) lm->cashMoney += TotalAmount;
    cardinput_txt->text.clear();
    Approve();
}

// The shared end of cash and card sales. Callers must have compared the amounts and added
// TotalAmount to cashMoney already, since here it goes only into the day's Gains.
void CounterManager::Approve() {
    // Closes the sale, so another press of Done or CardDone does nothing until CashPaymentCheck
    // sets up the next one.
    saleOpen = false;
    Gains += TotalAmount;
    ++happy_customers;
    if (Counter && tutorialDone(world())) setActive(CheckOutLeave_btn, true);
    LevelManager* lm = LevelManager::Instance.get();
    // Two customers served complete the tutorial's step 18: the second sale, or, when two were served
    // before the step showed (the shop opened early), the first sale while it shows.
    if (happy_customers >= 2 && lm) lm->TaskDone(18);
    playNamedSound(world(), "coin");
    give = 0;
    setText(Give, "$" + general(0));
    // Runs on its own after 0.2 s, so the panels and the tray are already reset when the queue
    // moves up.
    startRoutine("ReAssign", ReAssign());
    setActive(CashPayment, false);
    setActive(Waiting, true);
    setActive(ChangePanel, false);
    setActive(cardSystemPanel, false);
    setActive(CardPayment, false);
    // Destroyed outright instead of through ReverseMoney, which would lower the given sum and send
    // each note jumping back.
    for (const auto& note : Moneycache)
        if (note) world().destroy(*note);
    Moneycache.clear();
    OldMoney.clear();
    if (lm) {
        lm->UpdateFillAmount(kLevelPointsPerSale);
        // Comes after the caller has added the sale to cashMoney, so it works on the new balance.
        lm->UpdateCash();
    }
}

engine::Routine CounterManager::ReAssign() {
    co_await engine::Wait{kReAssignDelay};
    if (CheckoutQueue* q = queue()) {
        q->ReAssign();
    } else {
        world().log().error("no checkout queue to move up after the sale");
    }
}

void CounterManager::PublishStats() {
    // Computed afresh on each call; the texts do not follow the sales by themselves. Gains of 50
    // against costs of 80 give -30 in red, and exactly 0 is red too.
    float profit = Gains - Supplies_cost;
    setText(supplies_txt, "$-" + general(roundToCents(Supplies_cost)));
    setText(profit_txt, "$" + general(roundToCents(profit)));
    if (profit_txt) profit_txt->color = profit > 0 ? engine::Color::green() : engine::Color::red();
    setText(customers_txt, engine::format::integer(happy_customers));
    setText(income_txt, "$+" + general(roundToCents(Gains)));
    if (LevelManager* lm = LevelManager::Instance.get())
        setText(balance_txt, general(roundToCents(lm->cashMoney)));
}

void CardSystem::CardPanel() {
    if (CounterManager* counter = CounterManager::Instance.get()) counter->Change_CardPanel();
}

}  // namespace game
