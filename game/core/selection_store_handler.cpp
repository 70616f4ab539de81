/*
 * Runs the shop's name-and-logo panel as a preview that is saved only on confirmation. Arrow
 * presses change currentSelected and typing changes the sign's text, both shown at once without
 * touching the store. ApplyLogo checks the choice, saves it and makes it the new previousSelected,
 * which CancelSelection restores. start loads the last confirmed state, so it has to run before
 * the arrows and boards mean anything.
 */
#include "game/core/selection_store_handler.h"

#include <algorithm>
#include <cctype>

#include "engine/core/world.h"
#include "engine/state/store.h"
#include "game/core/saved_keys.h"
#include "game/core/sound_manager.h"

namespace game {

namespace {
bool onlyBlanks(const std::string& s) {
    // An empty name also counts as blank, since all_of is true for an empty range. The unsigned
    // char parameter keeps isspace within the values it accepts.
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

void SelectionStoreHandler::start() {
    auto& store = world().service<engine::Store>();
    if (store.getInt(keys::FirsTimeActive) == 0 && CrossBtn) CrossBtn->setActive(false);
    if (store.has(keys::ShopName)) {
        std::string saved = store.getString(keys::ShopName);
        if (inputField) inputField->setText(saved);
        if (petShopTextName) petShopTextName->text = saved;
    }
    if (store.has(keys::LogoConfirmed))
        currentSelected = previousSelected = store.getInt(keys::LogoConfirmed);
    // Listeners are attached after the saved name is filled in, so that setText cannot reach
    // previewName, which would replace the sign's text with a copy ending in a blank.
    engine::Handle<SelectionStoreHandler> self(*this);
    if (TextSlider) TextSlider->onValueChanged.addListener(self, &SelectionStoreHandler::resizeText);
    if (imageSlider) imageSlider->onValueChanged.addListener(self, &SelectionStoreHandler::resizeImage);
    if (inputField) inputField->onValueChanged.addListener(self, &SelectionStoreHandler::previewName);
    refreshArrows();
    refreshBoards();
}

// The arrows vanish at the ends rather than wrapping: with five logos, the left one is hidden at 0
// and the right one at 4.
void SelectionStoreHandler::refreshArrows() {
    if (leftButton) leftButton->setActive(currentSelected > 0);
    if (rightButton) rightButton->setActive(currentSelected < logoCount() - 1);
}

// Index 0 clears the picture and shows the placeholder child instead. Any other index is used
// unchecked, so callers must test the range first.
void SelectionStoreHandler::showOnBoard(const engine::Handle<engine::Image>& board, int index) {
    if (!board) return;
    bool logo = index != 0;
    board->picture = logo ? logosprite[static_cast<size_t>(index)] : engine::Picture{};
    if (engine::Object* placeholder = board->object().child(0)) placeholder->setActive(!logo);
}

void SelectionStoreHandler::refreshBoards() {
    // With an empty logosprite even index 0 is out of range, so the boards are left as they were.
    if (currentSelected < 0 || currentSelected >= logoCount()) {
        world().log().error("SelectionStoreHandler has no logo " + std::to_string(currentSelected));
        return;
    }
    showOnBoard(ShopBoardHolder, currentSelected);
    showOnBoard(uiShopBoardHolder, currentSelected);
}

void SelectionStoreHandler::LeftRightState(bool isRight) {
    int next = currentSelected + (isRight ? 1 : -1);
    // Checked although the end arrows are hidden, because this method can also be called by name;
    // the selection stays unchanged on refusal.
    if (next < 0 || next >= logoCount()) {
        world().log().error("SelectionStoreHandler has no logo " + std::to_string(next));
        return;
    }
    currentSelected = next;
    refreshArrows();
    refreshBoards();
}

void SelectionStoreHandler::previewName(std::string typed) {
    // Each blank-separated piece is followed by one blank, so the preview ends with a blank.
    std::string preview;
    // "My Shop" yields "My " and then "Shop ". Neighbouring blanks produce empty pieces and so
    // survive, and an empty field previews as a single blank.
    size_t from = 0;
    for (;;) {
        size_t blank = typed.find(' ', from);
        preview += typed.substr(from, blank == std::string::npos ? std::string::npos : blank - from) + " ";
        if (blank == std::string::npos) break;
        from = blank + 1;
    }
    if (petShopTextName) petShopTextName->text = preview;
}

void SelectionStoreHandler::resizeText(float value) {
    if (!textToResize) {
        world().log().warning("textToResize is null. Make sure it is assigned.");
        return;
    }
    textToResize->setLocalScale({value, value, value});
}

void SelectionStoreHandler::resizeImage(float value) {
    if (shopImageParent) shopImageParent->setLocalScale({value, value, value});
}

// Both arguments are indices into logoORname, so the size check must cover the highest one used,
// 3.
void SelectionStoreHandler::setTabs(int logoTab, int nameTab) {
    if (logoORname.size() < 4) {
        world().log().error("logoORname needs four tab pictures, has " + std::to_string(logoORname.size()));
        return;
    }
    if (LogoImageHolder) LogoImageHolder->picture = logoORname[static_cast<size_t>(logoTab)];
    if (NameImageHolder) NameImageHolder->picture = logoORname[static_cast<size_t>(nameTab)];
}

// A name other than "logo" or "name" changes nothing.
void SelectionStoreHandler::changeToLog(const std::string& name) {
    if (name == "logo") {
        if (LogoField) LogoField->setActive(true);
        if (NameField) NameField->setActive(false);
        setTabs(0, 3);
    } else if (name == "name") {
        if (NameField) NameField->setActive(true);
        if (LogoField) LogoField->setActive(false);
        setTabs(2, 1);
    }
}

void SelectionStoreHandler::ApplyLogo() {
    std::string shopName = inputField ? inputField->text() : std::string();
    // Logo 0 means none chosen, so it is refused like a blank name. Both refusals come before the
    // first write, which keeps the stored name and logo a matching pair.
    if (onlyBlanks(shopName) || currentSelected == 0) {
        playClickSound(world(), kRefusalClick);
        if (ShowErrorPanel) ShowErrorPanel->setActive(true);
        return;
    }
    if (currentSelected < 0 || currentSelected >= logoCount()) {
        world().log().error("SelectionStoreHandler has no logo " + std::to_string(currentSelected));
        return;
    }
    if (ShopNameSetUp) ShopNameSetUp->setActive(false);
    auto& store = world().service<engine::Store>();
    store.setString(keys::ShopName, shopName);
    store.setInt(keys::LogoConfirmed, currentSelected);
    previousSelected = currentSelected;  // what a later cancel goes back to
    showOnBoard(ShopBoardHolder, currentSelected);
    if (CutScenToShowName) CutScenToShowName->setActive(true);
    // From now on start leaves the cancel button visible.
    if (store.getInt(keys::FirsTimeActive) == 0) store.setInt(keys::FirsTimeActive, 1);
    if (CrossBtn) CrossBtn->setActive(true);  // later renames may be cancelled
}

void SelectionStoreHandler::NameChangePanel(bool state) {
    if (ShopNameSetUp) ShopNameSetUp->setActive(state);
}

void SelectionStoreHandler::CancelSelection() {
    // Before any confirmation this is 0, so cancelling brings the placeholders back.
    currentSelected = previousSelected;
    if (currentSelected < 0 || currentSelected >= logoCount()) {
        world().log().error("SelectionStoreHandler has no logo " + std::to_string(currentSelected));
        return;
    }
    // Both boards and the arrows go back to the confirmed logo, not only the panel.
    refreshArrows();
    refreshBoards();
}

}  // namespace game
