// The name-and-logo panel: two tabs (logo, name), the logo browser with its arrows and a board
// preview, the name field with the sign preview, size sliders, and confirm; then the new sign.
#include "game/core/selection_store_handler.h"
#include "scenes/data/tables.h"
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/ui.h"

namespace scenes::pet_shop {

namespace {
// A click that calls `f` on the target while it exists (an editor's call with a fixed argument).
template <class T, class F>
void onClick(engine::Button& b, T& target, F f) {
    engine::Handle<T> h(target);
    b.onClick.addListener([h, f] {
        if (T* t = h.get()) f(*t);
    });
}

engine::Object& hideOnClick(engine::Button& b, engine::Object& what) {
    engine::Handle<engine::Object> h(what);
    b.onClick.addListener([h] {
        if (h) h->setActive(false);
    });
    return what;
}
}  // namespace

void buildNamePanel(Shop& shop) {
    data::Json table = data::table("shop.json", shop.world.log());
    std::vector<engine::Picture> logos;
    for (const auto& l : table.value("logos", data::Json::array())) logos.push_back(data::picture(l));
    shop.setup.sprites = logos;

    auto& panel = ui::panel(shop.panels, "ShopNameSetUp", {1100, 780}, false);
    auto& h = panel.add<game::SelectionStoreHandler>();
    h.ShopNameSetUp = panel;
    h.logosprite = logos;
    h.logoORname = {{"tab-logo-on"}, {"tab-name-on"}, {"tab-logo-off"}, {"tab-name-off"}};
    ui::text(panel, "Title", {ui::kTop, {0, -50}, {900, 60}}, "Your shop", 46);

    auto& logoTab = ui::button(panel, "LogoTab", {ui::kTop, {-150, -130}, {280, 70}}, "Logo");
    onClick(logoTab, h, [](auto& p) { p.changeToLog("logo"); });
    h.LogoImageHolder = logoTab.object().get<engine::Image>();
    auto& nameTab = ui::button(panel, "NameTab", {ui::kTop, {150, -130}, {280, 70}}, "Name");
    onClick(nameTab, h, [](auto& p) { p.changeToLog("name"); });
    h.NameImageHolder = nameTab.object().get<engine::Image>();

    // Logo page: the board preview between the arrows, and the picture size.
    auto& logoField = ui::rect(panel, "LogoField", {ui::kCentre, {0, -40}, {1000, 440}});
    h.LogoField = logoField;
    auto& preview =
        ui::image(logoField, "BoardPreview", {ui::kCentre, {0, 40}, {300, 300}}, engine::Color::white());
    ui::text(preview.object(), "Placeholder", {ui::kCentre, {0, 0}, {280, 80}}, "No logo", 34);
    h.uiShopBoardHolder = preview;
    h.shopImageParent = preview.object();
    engine::Handle<game::LogoNameHandler> setup(shop.setup);
    engine::Handle<game::SelectionStoreHandler> self(h);
    for (bool right : {false, true}) {
        auto& arrow = ui::button(logoField, right ? "Right" : "Left",
                                 {ui::kCentre, {right ? 300.f : -300.f, 40}, {110, 110}}, right ? ">" : "<");
        onClick(arrow, h, [right](auto& p) { p.LeftRightState(right); });
        // The shop board follows the logo being browsed.
        arrow.onClick.addListener([setup, self] {
            if (setup && self) setup->SetLogo(self->currentSelected);
        });
        (right ? h.rightButton : h.leftButton) = arrow.object();
    }
    auto& marks = ui::rect(logoField, "Marks", {ui::kCentre, {0, -140}, {400, 30}});
    for (size_t i = 0; i < logos.size(); ++i) {
        float x = (static_cast<float>(i) - static_cast<float>(logos.size() - 1) / 2) * 40;
        auto& mark =
            ui::image(marks, "Mark" + std::to_string(i), {ui::kCentre, {x, 0}, {20, 20}}, ui::kButtonColour);
        shop.setup.Selected_logo.push_back(mark.object());
    }
    h.imageSlider =
        ui::slider(logoField, "PictureSize", {ui::kBottom, {0, 20}, {500, 36}, {0.5f, 0}}, 0.5f, 1.5f, 1);

    // Name page: the field, the sign preview and the text size.
    auto& nameField = ui::rect(panel, "NameField", {ui::kCentre, {0, -40}, {1000, 440}});
    nameField.setActive(false);
    h.NameField = nameField;
    auto& field =
        ui::input(nameField, "NameInput", {ui::kTop, {0, -40}, {700, 90}, {0.5f, 1}}, "Shop name", 24);
    h.inputField = field;
    shop.setup.IF = field;
    auto& signPreview = ui::text(nameField, "SignPreview", {ui::kCentre, {0, 0}, {800, 100}}, "", 60);
    h.petShopTextName = signPreview;
    h.textToResize = signPreview.object();
    h.TextSlider =
        ui::slider(nameField, "TextSize", {ui::kBottom, {0, 20}, {500, 36}, {0.5f, 0}}, 0.5f, 1.5f, 1);

    // The scene's shop sign shows the confirmed logo.
    if (engine::Object* logo = shop.site.find("ShopSign/Logo"))
        h.ShopBoardHolder = logo->get<engine::Image>();

    auto& confirm = ui::button(panel, "Confirm", {ui::kBottom, {0, 40}, {300, 90}, {0.5f, 0}}, "Confirm");
    confirm.onClick.addListener(self, &game::SelectionStoreHandler::ApplyLogo);
    auto& cross = ui::button(panel, "Cross", {ui::kTopRight, {-20, -20}, {70, 70}, {1, 1}}, "X");
    onClick(cross, h, [](auto& p) { p.NameChangePanel(false); });
    cross.onClick.addListener(self, &game::SelectionStoreHandler::CancelSelection);
    // The sign gives up what was browsed and typed: the confirmed logo and the saved name.
    cross.onClick.addListener([setup, self] {
        if (setup && self) setup->SetLogo(self->currentSelected);
    });
    cross.onClick.addListener(setup, &game::LogoNameHandler::KeepName);
    h.CrossBtn = cross.object();

    auto& error = ui::panel(shop.panels, "ErrorPanel", {700, 300}, false);
    ui::text(error, "Message", {ui::kCentre, {0, 40}, {640, 120}}, "Enter a name and choose a logo", 40);
    hideOnClick(ui::button(error, "OK", {ui::kBottom, {0, 30}, {200, 80}, {0.5f, 0}}, "OK"), error);
    h.ShowErrorPanel = error;

    // After confirming, the new sign is shown (a view of it once cameras can fly there); carrying on
    // confirms the name on the shop board and counts the set-up task.
    auto& newSign = ui::panel(shop.panels, "NewSign", {800, 260}, false);
    h.CutScenToShowName = newSign;
    ui::text(newSign, "Message", {ui::kCentre, {0, 40}, {740, 100}}, "Your new shop sign is up!", 44);
    auto& carryOn = ui::button(newSign, "Continue", {ui::kBottom, {0, 30}, {260, 80}, {0.5f, 0}}, "Continue");
    // The panel has saved the name by now, which the board's Done takes as "already counted": the
    // set-up counts the name task here first.
    carryOn.onClick.addListener([setup] {
        if (setup) setup->MinorTaskDone(game::LogoNameHandler::kNameTask);
    });
    carryOn.onClick.addListener(setup, &game::LogoNameHandler::Done);
    hideOnClick(carryOn, newSign);

    // The set-up's "name your shop" opens the panel on its name page.
    shop.setup.name.addListener([self] {
        if (!self) return;
        self->NameChangePanel(true);
        self->changeToLog("name");
    });
}

}  // namespace scenes::pet_shop
