// The shop computer's order screen: a tile for every product of the catalog (locked behind its permit,
// or during the tutorial), the cart with its lines, total, pay and clear buttons, and the way to the
// permits panel.
#include <algorithm>

#include "game/core/price_item.h"
#include "game/ordering/shop_checkout.h"
#include "game/ordering/shop_item_pref.h"
#include "scenes/pet_shop/catalog.h"
#include "scenes/pet_shop/ordering_content.h"
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/ui.h"

namespace scenes::pet_shop {

using ui::Place;

namespace {

// Tiles fill each row from the left before starting the next, so this count and the horizontal
// step set the grid's width: the fifth column starts at x 900 and its tile ends at 1110.
constexpr int kColumns = 5;
constexpr engine::Vec2 kTileSize{210, 170};
constexpr engine::Vec2 kTileStep{220, 175};  // four rows above the permits button
// Shared by the stacking step and the height of a cart line, which is 4 less, so neighbouring
// lines keep a gap of 4.
constexpr float kLineHeight = 64;
constexpr engine::Color kTileColour{0.22f, 0.25f, 0.31f, 1};
constexpr engine::Color kNoticeColour{0.45f, 0.12f, 0.12f, 0.95f};
constexpr engine::Color kCartColour{0.17f, 0.19f, 0.24f, 1};

/// Lays its children out top to bottom, as a vertical layout group of the editor would.
class StackChildren : public engine::Component {
public:
    // Distance between the tops of two neighbouring children, not the gap left between them.
    float spacing = kLineHeight;
    ENGINE_INSPECT(StackChildren, spacing)

protected:
    // Positions are worked out afresh on each late update, so lines added or removed need no
    // layout call of their own.
    void lateUpdate() override {
        int row = 0;
        for (engine::Object* child : object().children()) {
            // Skipped children take no row, so the lines below close up. With the second of three
            // lines hidden, the third moves from -128 to -64.
            if (child->destroyed() || !child->activeSelf()) continue;
            child->setLocalPosition({0, -spacing * static_cast<float>(row++), 0});
        }
    }
};

// Picks the category whose name equals the product's crate. A crate that matches none falls back
// on the kind: "Food" gives Food, anything else gives CageRack, without an error.
game::ShopItemPref::ItemCategory categoryOf(const Product& p) {
    // Relies on the enum running without gaps from 0 to FoodRackPlacer. A category added after
    // that one would not be tried here until the bound is moved.
    for (int i = 0; i <= static_cast<int>(game::ItemCategory::FoodRackPlacer); ++i) {
        auto c = static_cast<game::ItemCategory>(i);
        if (game::itemCategoryName(c) == p.crate) return c;
    }
    return p.kind == "Food" ? game::ItemCategory::Food : game::ItemCategory::CageRack;
}

/// "License1" .. "License9" names a permit; a tile without one uses License9, which no permit carries, so
/// no saved flag ever locks it.
game::ShopItemPref::License licenseOf(const Product& p) {
    // Tries the values 0 to 8 and compares each one's key with the permit text, so the catalog
    // must spell a permit exactly as licenseKey does.
    for (int i = 0; i < 9; ++i) {
        auto li = static_cast<game::ShopItemPref::License>(i);
        if (game::licenseKey(li) == p.permit) return li;
    }
    return game::ShopItemPref::License::License9;
}

// Compares full product names, so renaming a product in the catalog means renaming it in
// kTutorialProducts too.
bool openDuringTutorial(const Product& p) {
    return std::ranges::any_of(kTutorialProducts, [&](const char* name) { return p.name == name; });
}

// Builds one tile and hands its texts and buttons to the tile's ShopItemPref. The index alone
// decides the place: index 7 is column 2, row 1, so its top left corner lies at x 460, y -275.
void buildTile(engine::Object& screen, const Product& p, int index, const std::string& permitLabel) {
    const int col = index % kColumns, row = index / kColumns;
    auto& back =
        ui::image(screen, "Tile " + p.name,
                  {ui::kTopLeft,
                   {20 + kTileStep.x * static_cast<float>(col), -100 - kTileStep.y * static_cast<float>(row)},
                   kTileSize,
                   {0, 1}},
                  kTileColour);
    engine::Object& tile = back.object();
    auto& t = tile.add<game::ShopItemPref>();
    t.itemName = p.name;
    t.category = categoryOf(p);
    t.li = licenseOf(p);
    // The flag is the reverse of the list: true for products missing from kTutorialProducts, false
    // for those on it.
    t.allowtutorial = !openDuringTutorial(p);
    // Top to bottom: picture and name, price, unit, quantity, add to cart (or the permit notice).
    ui::image(tile, "Picture", {ui::kTopLeft, {6, -4}, {44, 44}, {0, 1}}, engine::Color::white(), p.picture)
        .raycastTarget = false;
    t.NameText = ui::text(tile, "Name", {ui::kTop, {25, -4}, {160, 44}, {0.5f, 1}}, p.name, 24);
    // The rows from here down are offset from the tile's centre, whose lower edge is at -85. Price
    // spans 35 to 5, unit 3 to -19, quantity -21 to -55 and the button -57 to -83, so a taller row
    // would run into the next.
    t.PriceText = ui::text(tile, "Price", {ui::kCentre, {0, 20}, {200, 30}}, "", 28);
    t.PriceText->color = engine::Color::green();
    t.unit = ui::text(tile, "Unit", {ui::kCentre, {0, -8}, {200, 22}}, "", 18);

    // Both quantity buttons and the number share one parent, so a single setActive hides or shows
    // them together.
    auto& group = ui::rect(tile, "QuantityGroup", {ui::kCentre, {0, -38}, {200, 34}});
    t.MinusBtn = ui::button(group, "Minus", {ui::kCentre, {-70, 0}, {50, 34}}, "-");
    t.QuantityText = ui::text(group, "Quantity", {ui::kCentre, {0, 0}, {60, 34}}, "1", 28);
    t.PlusBtn = ui::button(group, "Plus", {ui::kCentre, {70, 0}, {50, 34}}, "+");
    t.AddToBasketBtn = ui::button(tile, "AddToCart", {ui::kCentre, {0, -70}, {190, 26}}, "Add to cart");
    // The button is only 26 high, so its label is set to a size that fits.
    if (engine::Object* label = t.AddToBasketBtn->object().find("Label"))
        label->get<engine::Text>()->fontSize = 22;

    // Spans -24 to -84, the space of the quantity group and the add button, which is why they are
    // never shown together with it here.
    auto& notice = ui::image(tile, "LicenseText", {ui::kCentre, {0, -54}, {200, 60}}, kNoticeColour);
    ui::text(notice.object(), "Text", {ui::kCentre, {0, 0}, {190, 64}},
             "Needs the " + permitLabel + " permit", 22);
    t.LicenseText = notice.object();
    // Until the permit is owned the tile shows its notice; a saved flag of 1 opens it when the screen opens.
    const bool locked = !p.permit.empty();
    // These three belong together: the group and the button take the opposite state of the notice.
    group.setActive(!locked);
    t.AddToBasketBtn->object().setActive(!locked);
    notice.object().setActive(locked);
}

// Describes one cart line. The builder works on the root it is given, so the buttons of each line
// built call the CartItems of that same line.
engine::Template cartLine() {
    return engine::Template("CartLine", [](engine::Object& root) {
        auto& r = root.add<engine::UiRect>();
        // Anchor and pivot both sit at the middle of the top edge, so the offsets StackChildren
        // sets run from the top of the list down to the top of the line.
        r.anchor = {0.5f, 1};
        r.pivot = {0.5f, 1};
        r.size = {400, kLineHeight - 4};
        auto& line = root.add<game::CartItems>();
        engine::Handle<game::CartItems> self(line);
        line.Name_txt =
            ui::text(root, "Name", {ui::kCentre, {-120, 0}, {150, 56}}, "", 24, engine::TextAlign::Left);
        ui::button(root, "Minus", {ui::kCentre, {-25, 0}, {44, 44}}, "-")
            .onClick.addListener(self, &game::CartItems::Minus);
        line.Quantity_txt = ui::text(root, "Quantity", {ui::kCentre, {25, 0}, {50, 50}}, "", 28);
        ui::button(root, "Plus", {ui::kCentre, {75, 0}, {44, 44}}, "+")
            .onClick.addListener(self, &game::CartItems::Plus);
        line.totalPrice =
            ui::text(root, "Total", {ui::kCentre, {150, 0}, {100, 56}}, "", 24, engine::TextAlign::Right);
    });
}

void buildCart(engine::Object& screen) {
    auto& back = ui::image(screen, "Cart", {ui::kRight, {-20, -30}, {420, 760}, {1, 0.5f}}, kCartColour);
    engine::Object& cartObject = back.object();
    // The tag sits on the same object as ShopCheckout, so finding the object by tag also gives
    // access to the checkout.
    cartObject.setTag("Cart");
    auto& cart = cartObject.add<game::ShopCheckout>();
    engine::Handle<game::ShopCheckout> self(cart);
    ui::text(cartObject, "Title", {ui::kTop, {0, -30}, {400, 50}}, "Cart", 40);
    auto& lines = ui::rect(cartObject, "Lines", {ui::kTop, {0, -70}, {400, 500}, {0.5f, 1}});
    lines.add<StackChildren>();
    // New lines belong under this object, since StackChildren arranges only its direct children.
    cart.shop_grid = lines;
    cart.Item_prefab = cartLine();
    cart.TotalPrice = ui::text(cartObject, "Total", {ui::kBottom, {0, 150}, {380, 50}}, "$0", 40);
    ui::button(cartObject, "Clear", {ui::kBottom, {-100, 30}, {180, 80}, {0.5f, 0}}, "Clear")
        .onClick.addListener(self, &game::ShopCheckout::Clear);
    ui::button(cartObject, "Pay", {ui::kBottom, {100, 30}, {180, 80}, {0.5f, 0}}, "Pay")
        .onClick.addListener(self, &game::ShopCheckout::Buy);

    // The refusal: "No" shows the notice for a moment, then the cart returns to its idle state.
    auto& refusal =
        ui::text(cartObject, "NotEnoughCash", {ui::kBottom, {0, 210}, {400, 44}}, "Not enough cash", 32);
    refusal.color = engine::Color::red();
    // Hidden from the start, without waiting for the Idle state to be entered.
    refusal.object().setActive(false);
    auto& anim = cartObject.add<engine::Animator>();
    engine::Handle<engine::Object> notice(refusal.object());
    // Entering Idle is what hides the notice, so the transition out of "No" needs no separate
    // timer.
    anim.addState("Idle", 1, true).onEnter.addListener([notice](engine::Animator&) {
        if (notice) notice->setActive(false);
    });
    anim.addState("No", 1.2f).onEnter.addListener([notice](engine::Animator&) {
        if (notice) notice->setActive(true);
    });
    anim.transitions.push_back({"No", "Idle", "", true, 0});
    cart.anim = anim;
}

// Gives the label shown to the player, or the permit's own name when the list has no entry for it,
// so the notice still names something.
std::string permitLabel(const std::string& permit, const std::vector<PermitEntry>& permits) {
    for (const PermitEntry& e : permits)
        if (e.name == permit) return e.label;
    return permit;
}

}  // namespace

void buildComputer(Shop& shop, engine::Object& permits) {
    engine::Object* screen = shop.gm.ComputerScreen.get();
    // Without the screen nothing is built: neither the tiles and the cart nor the button that
    // opens the permits panel.
    if (!screen) {
        shop.world.log().error("the shop has no computer screen for the order tiles");
        return;
    }
    screen->add<game::PurchaseCheck>();
    // Loaded once ahead of the loop, since each tile looks its label up in the same list.
    const auto permitList = loadPermits(shop.world.log());
    int index = 0;
    // The index rises with every product, so tiles follow the order of the catalog and leave no
    // holes.
    for (const Product& p : loadCatalog(shop.world.log()))
        buildTile(*screen, p, index++, permitLabel(p.permit, permitList));
    buildCart(*screen);
    // The listener keeps a handle rather than a reference, so it can test whether the panel still
    // exists when the button is pressed.
    engine::Handle<engine::Object> panel(permits);
    auto& open = ui::button(*screen, "Permits", {{0, 0}, {20, 20}, {260, 70}, {0, 0}}, "Permits");
    open.onClick.addListener([panel] {
        if (panel) panel->setActive(true);
    });
    // Each opening loads the permit price sliders, with the permit's price as their default.
    if (auto* sliders = permits.get<game::PriceActivatingSystem>())
        for (auto& item : sliders->PI)
            open.onClick.addListener([item] {
                if (item) item->GettingPrice(item->costing);
            });
}

}  // namespace scenes::pet_shop
