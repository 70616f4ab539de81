/*
 * Declares the panel that previews and confirms the shop's sign. Public methods are exposed by
 * name through ENGINE_METHODS, while the slider and text reactions stay private and are connected
 * in start. Widget handles may be left empty: the code tests each before use.
 */
#pragma once
// The name-and-logo panel: a name field, arrows through the logos, size sliders for the sign's text and
// picture, and a confirm button that saves both.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/picture.h"
#include "engine/ui/widgets.h"

namespace game {

class SelectionStoreHandler : public engine::Component {
public:
    engine::Handle<engine::Text> petShopTextName;
    engine::Handle<engine::TextInput> inputField;
    engine::Handle<engine::Slider> TextSlider, imageSlider;
    // The entry at 0 must exist even though its picture is not shown, because the vector's size
    // sets the selectable range: five entries offer logos 1 to 4.
    std::vector<engine::Picture> logosprite;  ///< index 0 stands for no logo
    std::vector<engine::Picture> logoORname;  ///< tab pictures: logo on, name on, logo off, name off
    engine::Handle<engine::Image> ShopBoardHolder, uiShopBoardHolder;  ///< first child: placeholder
    engine::Handle<engine::Image> LogoImageHolder, NameImageHolder;
    engine::Handle<engine::Object> CutScenToShowName;
    engine::Handle<engine::Object> ShopNameSetUp;
    engine::Handle<engine::Object> ShowErrorPanel;
    engine::Handle<engine::Object> CrossBtn;
    engine::Handle<engine::Object> LogoField, NameField;
    engine::Handle<engine::Object> shopImageParent;
    engine::Handle<engine::Object> textToResize;
    engine::Handle<engine::Object> leftButton, rightButton;
    // currentSelected is the logo being previewed and previousSelected the last confirmed one;
    // they differ only between an arrow press and a confirm or cancel.
    int currentSelected = 0, previousSelected = 0;

    ENGINE_INSPECT(SelectionStoreHandler, petShopTextName, inputField, TextSlider, imageSlider, logosprite,
                   logoORname, ShopBoardHolder, uiShopBoardHolder, LogoImageHolder, NameImageHolder,
                   CutScenToShowName, ShopNameSetUp, ShowErrorPanel, CrossBtn, LogoField, NameField,
                   shopImageParent, textToResize, leftButton, rightButton, currentSelected, previousSelected)
    ENGINE_METHODS(SelectionStoreHandler, changeToLog, LeftRightState, ApplyLogo, NameChangePanel,
                   CancelSelection)

    void changeToLog(const std::string& name);
    void LeftRightState(bool isRight);
    void ApplyLogo();
    void NameChangePanel(bool state);
    void CancelSelection();

    // Passed to playClickSound when ApplyLogo refuses the choice.
    static constexpr int kRefusalClick = 5;

protected:
    void start() override;

private:
    void refreshArrows();
    void refreshBoards();
    // Needs an index from 0 to logoCount() - 1.
    void showOnBoard(const engine::Handle<engine::Image>& board, int index);
    void previewName(std::string typed);
    void resizeText(float value);
    void resizeImage(float value);
    void setTabs(int logoTab, int nameTab);
    // Signed on purpose of the comparisons: with no logos, logoCount() - 1 is -1 and the right
    // arrow stays hidden, where an unsigned size would wrap to a huge number.
    int logoCount() const { return static_cast<int>(logosprite.size()); }
};

}  // namespace game
