/*
 * Feeds hand-made SDL events to the mapper and reads what arrives in engine::Input, without a real
 * window. Desk ties a test world, the mapper and one button together: send passes an event
 * straight in, and frame lets the mapper begin a frame before the world steps. Button and key
 * edges are read right after send, but axes only after beginFrame. The pointer lock has two sides,
 * the player's clicks and keys and the game's own requests through the input service, and several
 * tests play one against the other.
 */
#include "app/input_mapper.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/testing/test_world.h"
#include "engine/ui/ui_service.h"
#include "engine/ui/widgets.h"

namespace {

using client::InputMapper;

// The scancode is the key's place on the keyboard and the sym its meaning in the layout; both are
// filled in, as in a real event.
SDL_Event key(SDL_Scancode code, SDL_Keycode sym, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    return e;
}

// Positions are window pixels from the top left corner, with y growing downwards.
SDL_Event mouseButton(int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// x and y say where the pointer is, dx and dy how far it moved; a negative dy is a move up.
SDL_Event mouseMotion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

SDL_Event windowFocus(bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

// A 1280 x 720 window with one 300 x 150 button in the middle of the canvas (200 x 100 pixels).
struct Desk {
    // The order of these members matters: the input reference and the mapper are both made from
    // the world, so it has to come first.
    engine::testing::World w;
    engine::Input& in = w->service<engine::Input>();
    InputMapper mapper{w.world()};
    engine::Button* button = nullptr;
    int clicks = 0;

    Desk() {
        w->service<engine::UiService>();
        // The input service and the mapper each keep a screen size, and the two must agree for
        // positions to match.
        in.setScreenSize({1280, 720});
        mapper.setScreenSize(1280, 720);
        engine::Object& canvas = w->create("Canvas");
        canvas.add<engine::Canvas>();
        engine::Object& b = canvas.createChild("Button");
        b.add<engine::UiRect>().size = {300, 150};
        b.add<engine::Image>();
        button = &b.add<engine::Button>();
        // The listener holds this Desk's address, so a Desk must stay where it was built.
        button->onClick.addListener([this] { ++clicks; });
    }
    void send(const SDL_Event& e) { mapper.handle(e); }
    void frame() {
        // The mapper goes first, so the world's step sees the axes of this same frame.
        mapper.beginFrame(0.02f);
        w->step(0.02f);
    }
};

TEST(InputMapper, MovementKeysAndArrowsDriveTheWalkAxes) {
    struct Case {
        std::vector<std::pair<SDL_Scancode, SDL_Keycode>> held;
        float horizontal, vertical;
    };
    // Opposite keys cancel: S with Up gives 0, and A with D gives 0 while Down still gives -1. A
    // diagonal is not scaled down, so W with A gives the full -1 and 1.
    for (const Case& c : std::vector<Case>{
             {{{SDL_SCANCODE_D, SDLK_d}}, 1, 0},
             {{{SDL_SCANCODE_LEFT, SDLK_LEFT}}, -1, 0},
             {{{SDL_SCANCODE_W, SDLK_w}, {SDL_SCANCODE_A, SDLK_a}}, -1, 1},
             {{{SDL_SCANCODE_S, SDLK_s}, {SDL_SCANCODE_UP, SDLK_UP}}, 0, 0},
             {{{SDL_SCANCODE_A, SDLK_a}, {SDL_SCANCODE_D, SDLK_d}, {SDL_SCANCODE_DOWN, SDLK_DOWN}}, 0, -1},
         }) {
        // A new Desk for each case, so no key stays held from the one before.
        Desk d;
        for (auto [code, sym] : c.held) d.send(key(code, sym, true));
        d.mapper.beginFrame(0.02f);
        EXPECT_EQ(d.in.axis("Horizontal"), c.horizontal);
        EXPECT_EQ(d.in.axis("Vertical"), c.vertical);
        for (auto [code, sym] : c.held) d.send(key(code, sym, false));
        d.mapper.beginFrame(0.02f);
        EXPECT_EQ(d.in.axis("Horizontal"), 0);
        EXPECT_EQ(d.in.axis("Vertical"), 0);
    }
}

TEST(InputMapper, GameKeysPressTheirButtonsAndEveryKeyIsReportedByName) {
    struct Case {
        SDL_Scancode code;
        SDL_Keycode sym;
        const char* button;
        const char* keyName;
    };
    for (const Case& c : std::vector<Case>{{SDL_SCANCODE_C, SDLK_c, "Crouch", "C"},
                                           {SDL_SCANCODE_G, SDLK_g, "Drop", "G"},
                                           {SDL_SCANCODE_SPACE, SDLK_SPACE, "Jump", "Space"},
                                           {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, "Pause", "Escape"}}) {
        Desk d;
        d.send(key(c.code, c.sym, true));
        // The press shows at once, before any frame has begun.
        EXPECT_TRUE(d.in.buttonDown(c.button)) << c.button;
        EXPECT_TRUE(d.in.keyDown(c.keyName)) << c.keyName;
        d.frame();
        // After a frame the button still counts as held, since no release has come.
        EXPECT_TRUE(d.in.button(c.button));
        d.send(key(c.code, c.sym, false));
        EXPECT_TRUE(d.in.buttonUp(c.button));
        EXPECT_FALSE(d.in.button(c.button));
    }
}

TEST(InputMapper, AClickIntoTheViewLocksThePointerForLookingAndEscFreesIt) {
    Desk d;
    // The button covers x 540 to 740 and y 310 to 410, so this point is well clear of it.
    d.send(mouseButton(100, 100, true));  // empty view, no widget there
    d.send(mouseButton(100, 100, false));
    EXPECT_TRUE(d.mapper.pointerLocked());
    EXPECT_TRUE(d.in.touches().empty()) << "the locking click is not a touch";
    // The two motions fall into one frame and add up: 12 + 8 = 20 pixels across and 5 up, which
    // over 0.02 s make 1000 and 250 pixels a second.
    d.send(mouseMotion(640, 360, 12, -5));
    d.send(mouseMotion(640, 360, 8, 0));
    d.frame();
    // Look rates: 20 and 5 pixels in a 0.02 s frame.
    EXPECT_FLOAT_EQ(d.in.axis("Mouse X"), 1000 * client::kLookRatePerPixelPerSecond);
    EXPECT_FLOAT_EQ(d.in.axis("Mouse Y"), 250 * client::kLookRatePerPixelPerSecond) << "moving up looks up";
    // The same motion in a frame twice as long is half the rate: the same turn once the game
    // multiplies by the frame time.
    d.send(mouseMotion(640, 360, 20, 0));
    d.mapper.beginFrame(0.04f);
    EXPECT_FLOAT_EQ(d.in.axis("Mouse X"), 500 * client::kLookRatePerPixelPerSecond);
    // The frame before has used up the motion, so this one starts from nothing.
    d.frame();
    EXPECT_EQ(d.in.axis("Mouse X"), 0) << "no motion, no look";
    d.send(key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true));
    EXPECT_FALSE(d.mapper.pointerLocked());
    d.send(mouseMotion(600, 300, 30, 30));
    d.frame();
    EXPECT_EQ(d.in.axis("Mouse X"), 0) << "a free pointer does not look around";
}

TEST(InputMapper, OnceTheGameLocksThePointerItsReleaseHoldsAgainstClicks) {
    Desk d;
    d.in.setPointerLocked(true);
    // The game's request is followed when a frame runs, so each change is checked after one.
    d.frame();
    EXPECT_TRUE(d.mapper.pointerLocked());
    d.in.setPointerLocked(false);  // a panel opened
    d.frame();
    EXPECT_FALSE(d.mapper.pointerLocked());
    // The same click on empty view locks the pointer as long as the game has made no request; here
    // the game's last word was to free it.
    d.send(mouseButton(100, 100, true));
    d.send(mouseButton(100, 100, false));
    EXPECT_FALSE(d.mapper.pointerLocked());
}

TEST(InputMapper, TheGamesFirstRequestForAFreePointerFreesALockedOne) {
    Desk d;
    d.send(mouseButton(100, 100, true));  // the player locked it for looking
    d.send(mouseButton(100, 100, false));
    ASSERT_TRUE(d.mapper.pointerLocked());
    // The game has asked for nothing until now, and the lock this ends came from the player's
    // click.
    d.in.setPointerLocked(false);  // the counter view is played with the pointer
    d.frame();
    EXPECT_FALSE(d.mapper.pointerLocked());
    d.send(mouseButton(100, 100, true));
    d.send(mouseButton(100, 100, false));
    EXPECT_FALSE(d.mapper.pointerLocked()) << "clicks do not relock while the game wants it free";
    d.in.setPointerLocked(true);  // back to walking
    d.frame();
    EXPECT_TRUE(d.mapper.pointerLocked());
    // Esc frees the pointer while the game's last request is still for a lock, which sets up the
    // repeated request below.
    d.send(key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true));
    d.send(key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, false));
    d.in.setPointerLocked(true);  // asked again: the request is followed though it did not change
    d.frame();
    EXPECT_TRUE(d.mapper.pointerLocked());
}

TEST(InputMapper, ALeftClickOnAButtonClicksItThroughTheUi) {
    Desk d;
    d.send(mouseButton(700, 380, true));
    // The press reaches the button when the world steps, not when the event is sent.
    d.frame();
    EXPECT_TRUE(d.button->pressed);
    EXPECT_FALSE(d.mapper.pointerLocked()) << "a click on the UI does not lock the pointer";
    d.send(mouseButton(700, 380, false));
    // The count is read two frames after the release, so the test does not depend on which of them
    // delivers the click.
    d.frame();
    d.frame();
    EXPECT_EQ(d.clicks, 1);
    EXPECT_FALSE(d.button->pressed);
    // With the pointer locked, the click lands under the crosshair in the middle of the screen.
    d.send(mouseButton(20, 20, true));
    d.send(mouseButton(20, 20, false));
    ASSERT_TRUE(d.mapper.pointerLocked());
    // The position is far from the button, so this click counts only if the mapper uses the middle
    // of the screen, 640 by 360, in its place.
    d.send(mouseButton(20, 20, true));
    d.frame();
    d.send(mouseButton(20, 20, false));
    d.frame();
    d.frame();
    EXPECT_EQ(d.clicks, 2);
}

TEST(InputMapper, ALockedClickWithNoUiUnderTheCrosshairIsInteractAndTabFreesThePointer) {
    Desk d;
    d.send(mouseButton(100, 100, true));  // locks
    d.send(mouseButton(100, 100, false));
    // The button lies in the middle of the screen and would otherwise take the click.
    d.button->object().setActive(false);  // nothing under the crosshair now
    d.send(mouseButton(20, 20, true));
    EXPECT_TRUE(d.in.buttonDown(client::kInteractButton));
    EXPECT_TRUE(d.in.touches().empty()) << "the game acts on what the view looks at, not the UI";
    d.frame();
    // The release has to arrive as well, or Interact would stay held.
    d.send(mouseButton(20, 20, false));
    EXPECT_TRUE(d.in.buttonUp(client::kInteractButton));
    d.send(key(SDL_SCANCODE_TAB, SDLK_TAB, true));
    EXPECT_FALSE(d.mapper.pointerLocked());
    // Escape frees the pointer too, but it also presses Pause.
    EXPECT_FALSE(d.in.buttonDown("Pause")) << "Tab frees the pointer without pausing";
}

TEST(InputMapper, FingersAreTouchesAfterTheMouse) {
    Desk d;
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    // SDL's own finger id does not reach the game: 77 becomes touch id 1.
    e.tfinger.fingerId = 77;
    // Finger positions are fractions of the window: 0.25 of 1280 is 320 across, and 0.25 of 720 is
    // 180 from the top, which is 540 from the bottom.
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.25f;
    d.send(e);
    ASSERT_EQ(d.in.touchCount(), 1);
    EXPECT_EQ(d.in.pointer().id, 1);
    EXPECT_EQ(d.in.pointer().position, (engine::Vec2{320, 540})) << "y grows upwards in the snapshot";
    e.type = SDL_FINGERUP;
    d.send(e);
    // The lifted finger is given two frames to leave the list.
    d.frame();
    d.frame();
    EXPECT_EQ(d.in.touchCount(), 0);
}

TEST(InputMapper, FocusLossTellsTheWorldAndLetsGoOfEverything) {
    Desk d;
    d.send(key(SDL_SCANCODE_W, SDLK_w, true));
    d.send(key(SDL_SCANCODE_SPACE, SDLK_SPACE, true));
    d.send(mouseButton(100, 100, true));  // locks
    d.frame();
    ASSERT_TRUE(d.in.button("Jump"));
    // No key or mouse release is sent before this, so the mapper itself has to let go of W, Space
    // and the pointer.
    d.send(windowFocus(false));
    EXPECT_FALSE(d.w->hasFocus());
    EXPECT_FALSE(d.mapper.pointerLocked());
    EXPECT_TRUE(d.in.buttonUp("Jump"));
    EXPECT_FALSE(d.in.key("W"));
    // The axis is worked out anew at the start of a frame, so the end of the walk is read after
    // one.
    d.frame();
    EXPECT_EQ(d.in.axis("Vertical"), 0);
    d.send(windowFocus(true));
    EXPECT_TRUE(d.w->hasFocus());
}

TEST(InputMapper, WhileTypingKeysGoToTheTextBoxButReturnStillEndsTheEdit) {
    Desk d;
    d.mapper.setTyping(true);
    // SDL reports a typed letter twice, as a key press and as text; both have to be kept from the
    // game while the box has the keyboard.
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "w");
    d.send(key(SDL_SCANCODE_W, SDLK_w, true));
    d.send(text);
    d.send(key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, true));
    d.send(key(SDL_SCANCODE_RETURN, SDLK_RETURN, true));
    d.mapper.beginFrame(0.02f);
    EXPECT_EQ(d.in.axis("Vertical"), 0);
    EXPECT_FALSE(d.in.key("W"));
    EXPECT_FALSE(d.in.key("Backspace"));
    // The text goes into typedText only when no box is being typed in; the same event sent again
    // at the end does arrive.
    EXPECT_EQ(d.in.typedText(), "");
    // Return is let through, so the game can notice that the edit is over.
    EXPECT_TRUE(d.in.keyDown("Return"));
    d.mapper.setTyping(false);
    d.send(key(SDL_SCANCODE_W, SDLK_w, false));  // its press went to the box: no release either
    EXPECT_FALSE(d.in.keyUp("W"));
    d.send(text);
    EXPECT_EQ(d.in.typedText(), "w");
}

}  // namespace
