// The shop's goods and fittings: food bags in their product's colour, the printed label on every box,
// the shop computer, the pet carrier, and the banknote and card customers hand over.
#include "app/models/library.h"
#include "app/models/part_builder.h"

namespace client::models {

namespace {

constexpr Vec3 kWhite = rgb(248, 248, 244);
constexpr Vec3 kInk = rgb(50, 50, 55);

Model foodBag() {
    Model m{"FoodBag", {}, Idle::Still, {}, {}};
    PartBuilder bag;  // tinted: the product's colour
    bag.box({0, 0.13f, 0}, {0.22f, 0.26f, 0.12f}, rgb(255, 255, 255));
    bag.box({0, 0.275f, 0}, {0.22f, 0.03f, 0.05f}, rgb(230, 230, 230));  // the sealed top
    bag.box({0, 0.015f, 0}, {0.2f, 0.03f, 0.13f}, rgb(220, 220, 220));   // the gusset it stands on
    addPart(m, bag.part({}, Motion::Fixed, 1, true));
    PartBuilder label;
    label.box({0, 0.14f, 0.061f}, {0.16f, 0.13f, 0.004f}, kWhite);
    label.ball({0, 0.15f, 0.064f}, {0.07f, 0.07f, 0.004f}, rgb(230, 150, 60));  // the picture: a paw-ish blob
    for (float x : {-0.03f, 0.f, 0.03f})
        label.ball({x, 0.2f, 0.064f}, {0.022f, 0.022f, 0.004f}, rgb(230, 150, 60));
    label.box({0, 0.095f, 0.064f}, {0.12f, 0.012f, 0.004f}, kInk);
    addPart(m, label.part());
    return m;
}

/// The printed label on a box lid: white card, the product's picture in its colour, lines of text.
Model boxLabel() {
    Model m{"BoxLabel", {}, Idle::Still, {}, {}};
    PartBuilder card;
    card.box({0, 0.005f, 0}, {0.6f, 0.01f, 0.4f}, kWhite);
    for (int i = 0; i < 3; ++i)
        card.box({0.1f, 0.011f, 0.1f - static_cast<float>(i) * 0.08f}, {0.26f, 0.004f, 0.03f}, kInk);
    addPart(m, card.part());
    PartBuilder picture;
    picture.ball({-0.16f, 0.011f, 0}, {0.2f, 0.006f, 0.2f}, rgb(255, 255, 255));
    addPart(m, picture.part({}, Motion::Fixed, 1, true));
    return m;
}

/// A stand kit, flat-packed: a long low carton with a drawing of the stand in its colour.
Model kitBox() {
    Model m{"KitBox", {}, Idle::Still, {}, {}};
    PartBuilder carton;
    carton.box({0, 0.06f, 0}, {0.5f, 0.12f, 0.32f}, rgb(190, 145, 95));
    carton.box({0, 0.121f, 0}, {0.08f, 0.004f, 0.33f}, rgb(215, 185, 140));  // tape
    addPart(m, carton.part());
    PartBuilder drawing;  // the stand's outline on the lid, in its colour
    drawing.box({-0.14f, 0.124f, 0}, {0.16f, 0.004f, 0.2f}, rgb(255, 255, 255));
    drawing.box({-0.14f, 0.126f, 0}, {0.12f, 0.004f, 0.01f}, rgb(255, 255, 255) * 0.6f);
    addPart(m, drawing.part({}, Motion::Fixed, 1, true));
    return m;
}

Model computer() {
    Model m{"Computer", {}, Idle::Still, {}, {}};
    const Vec3 shell = rgb(45, 45, 52);
    PartBuilder pc;
    pc.box({0, 0.01f, 0}, {0.2f, 0.02f, 0.14f}, shell);
    pc.box({0, 0.1f, -0.02f}, {0.04f, 0.18f, 0.03f}, shell);
    pc.box({0, 0.3f, 0}, {0.48f, 0.3f, 0.035f}, shell);
    pc.box({0, 0.3f, 0.019f}, {0.44f, 0.26f, 0.004f}, rgb(70, 140, 210));  // the screen
    pc.box({-0.1f, 0.34f, 0.022f}, {0.16f, 0.1f, 0.003f}, rgb(235, 240, 245));
    pc.box({0.1f, 0.26f, 0.022f}, {0.14f, 0.04f, 0.003f}, rgb(110, 210, 120));
    pc.box({0, 0.012f, 0.12f}, {0.36f, 0.024f, 0.12f}, rgb(210, 210, 214));  // keyboard
    addPart(m, pc.part());
    return m;
}

Model carrier() {
    Model m{"Carrier", {}, Idle::Still, {}, {}};
    PartBuilder c;
    c.box({0, 0.12f, 0}, {0.3f, 0.24f, 0.42f}, rgb(70, 150, 200));
    c.box({0, 0.12f, 0.211f}, {0.22f, 0.18f, 0.004f}, rgb(40, 40, 45));  // the grille door
    for (float x : {-0.06f, 0.f, 0.06f})
        c.box({x, 0.12f, 0.214f}, {0.012f, 0.18f, 0.004f}, rgb(200, 200, 205));
    c.box({0, 0.27f, 0}, {0.05f, 0.04f, 0.2f}, rgb(40, 40, 45));  // handle
    addPart(m, c.part());
    return m;
}

Model banknote() {
    Model m{"Banknote", {}, Idle::Still, {}, {}};
    PartBuilder n;
    n.box({0, 0.002f, 0}, {0.16f, 0.004f, 0.075f}, rgb(110, 180, 110));
    n.ball({0, 0.004f, 0}, {0.045f, 0.003f, 0.045f}, rgb(60, 130, 70));
    n.box({0.055f, 0.0045f, 0}, {0.02f, 0.002f, 0.05f}, rgb(60, 130, 70));
    addPart(m, n.part());
    return m;
}

Model coin() {
    Model m{"Coin", {}, Idle::Still, {}, {}};
    PartBuilder c;
    c.cylinder({0, 0.002f, 0}, {0.04f, 0.004f, 0.04f}, rgb(225, 180, 60));
    c.cylinder({0, 0.0042f, 0}, {0.03f, 0.0006f, 0.03f}, rgb(245, 210, 100));
    addPart(m, c.part());
    return m;
}

Model card() {
    Model m{"Card", {}, Idle::Still, {}, {}};
    PartBuilder c;
    c.box({0, 0.002f, 0}, {0.086f, 0.003f, 0.054f}, rgb(40, 80, 170));
    c.box({-0.022f, 0.0036f, 0.005f}, {0.014f, 0.001f, 0.011f}, rgb(220, 190, 80));  // chip
    c.box({0, 0.0036f, -0.015f}, {0.07f, 0.001f, 0.006f}, rgb(220, 225, 235));
    addPart(m, c.part());
    return m;
}

}  // namespace

void addGoods(std::vector<Model>& out) {
    out.push_back(foodBag());
    out.push_back(boxLabel());
    out.push_back(kitBox());
    out.push_back(computer());
    out.push_back(carrier());
    out.push_back(banknote());
    out.push_back(coin());
    out.push_back(card());
}

}  // namespace client::models
