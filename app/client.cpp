/*
 * Brings up the window, the world, the renderers, input and sound, then runs the game until quit_
 * is set. In normal play run owns the loop: it polls events, steps the world by the measured time,
 * passes new sounds on, draws, takes a screenshot if one is due and swaps. With an autopilot the
 * control is turned round: the autopilot plays its day and a hook after each step does the
 * client's part. Both paths share quit_, elapsed_ and frames_, which also decide when a screenshot
 * is due.
 */
#include "app/client.h"

#include <cstdio>
#include <filesystem>

#include "app/driver_libraries.h"
#include "app/overlays.h"
#include "app/screenshot.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/render_model.h"
#include "engine/state/store.h"
#include "engine/ui/ui_service.h"
#include "scenes/scenes.h"
#include "sim/bot/autopilot.h"

namespace client {
namespace {

// A shot waits for the scene load to finish and a few frames to settle, however slow they are.
constexpr uint64_t kMinFramesBeforeShot = 8;

void say(const std::string& text) { std::fprintf(stderr, "petshop: %s\n", text.c_str()); }

std::string sceneList(const engine::World& world) {
    std::string out;
    for (const auto& name : world.sceneNames()) out += (out.empty() ? "" : ", ") + name;
    return out;
}

}  // namespace

Client::Client(Options options) : options_(std::move(options)) {}
// Defined here because destroying the unique_ptr needs the full Autopilot type, which the header
// only declares.
Client::~Client() = default;

// Returns kExitOk or the code the process should end with. The window comes first since the
// renderers need its GL context, and the world must exist before the input mapper, which is built
// on it.
int Client::start() {
    std::string error;
    window_ = Window::open("Pet Shop", {options_.width, options_.height}, error);
    if (!window_) {
        say(error);
        return kExitNoDisplay;
    }
    std::filesystem::path dataDir;
    std::string scene;
    if (options_.autoplay) {
        // A new game in a temporary folder of its own: the player's saved game stays as it is.
        pilot_ = std::make_unique<bot::Autopilot>(options_.seed);
        // Borrowed: pilot_ owns this world, and ownWorld_ stays empty.
        world_ = &pilot_->player().w.world();
        world_->log().addSink(engine::stderrSink());
        dataDir = pilot_->player().w.dataDir();
    } else {
        dataDir = options_.dataDir ? *options_.dataDir : engine::defaultDataDir("petshop");
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        // A folder that already exists sets no error, so only one that cannot be made ends the
        // start.
        if (ec) {
            say("cannot make the data folder " + dataDir.string() + ": " + ec.message());
            return kExitFailure;
        }
        engine::WorldConfig config;
        config.dataDir = dataDir;
        config.seed = options_.seed;
        ownWorld_ = std::make_unique<engine::World>(config);
        world_ = ownWorld_.get();
        world_->log().addSink(engine::stderrSink());
        scenes::registerAll(*world_);
        scene = options_.scene.empty() ? scenes::kStartScene : options_.scene;
        // Scenes are registered just above, so an unknown name is caught here and answered with
        // the list of known ones, before any drawing is set up.
        if (!world_->hasScene(scene)) {
            say("no scene named '" + scene + "' (scenes: " + sceneList(*world_) + ")");
            return kExitUsage;
        }
    }

    gui_ = std::make_unique<GuiContext>(*window_);
    scene_ = std::make_unique<SceneRenderer>(options_.flat);
    if (!gui_->ok() || !scene_->ok()) {
        say("cannot draw: " + (gui_->ok() ? scene_->error() : std::string("ImGui's OpenGL back end failed")));
        return kExitFailure;
    }
    icons_ = std::make_unique<IconAtlas>();
    labels_ = std::make_unique<WorldLabelRenderer>();
    ui_ = std::make_unique<UiRenderer>(gui_->fonts(), icons_.get());
    input_ = std::make_unique<InputMapper>(*world_);
    audio_ = std::make_unique<AudioOutput>();
    pinLoadedLibraries();  // the GL driver and sound libraries are all in by now

    engine::Log& log = world_->log();
    log.info(std::string("petshop: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
             " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    log.info("petshop: text in " + gui_->fontSource());
    if (!icons_->problem().empty()) log.warning("petshop: pictures: " + icons_->problem());
    if (!labels_->ok()) log.warning("petshop: no text in the world: " + labels_->error());
    log.info("petshop: data folder " + dataDir.string());
    if (!audio_->ok()) log.warning("petshop: no sound device (" + audio_->error() + "); playing silently");

    world_->service<engine::Store>();  // opened before the scene, as the game's first read would
    world_->service<engine::UiService>();
    world_->service<engine::Audio>();
    if (pilot_) return kExitOk;  // the autopilot has loaded its shop
    world_->service<engine::Platform>().services().enableLauncher();
    world_->loadScene(scene);
    return kExitOk;
}

namespace {
/// Thrown from the autopilot's frame hook when the window closes, to stop its day where it is.
struct StopWatching {};
}  // namespace

// Returns when quit_ is set, either between days or, through StopWatching, in the middle of one.
// played counts simulated seconds and wall counts real ones; comparing the two holds the chosen
// speed.
int Client::watchTheAutopilot() {
    engine::testing::World& steps = pilot_->player().w;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const uint64_t begun = SDL_GetPerformanceCounter();
    double played = 0, drawnAt = -1;
    bool shotFailed = false;
    steps.afterStep = [&] {
        played += bot::kDt;
        pollEvents();
        PixelSize size = window_->size();
        world_->service<engine::Input>().setScreenSize(
            {static_cast<float>(size.width), static_cast<float>(size.height)});
        playSounds();
        double wall = static_cast<double>(SDL_GetPerformanceCounter() - begun) / frequency;
        // Ahead of the chosen speed: wait for the clock. Behind it: draw at most 60 times a second.
        if (double ahead = played / options_.speed - wall; ahead > 0) {
            // At speed 2, one simulated second is due at 0.5 s; if the clock says 0.4 s, this
            // waits 100 ms.
            SDL_Delay(static_cast<uint32_t>(ahead * 1000));
            wall += ahead;
        }
        // drawnAt starts at -1, so the first step is drawn at once.
        if (wall - drawnAt >= 1.0 / 60) {
            drawnAt = wall;
            elapsed_ = wall;
            draw();
            if (screenshotDue()) {
                quit_ = true;
                // The hook cannot return an exit code, so the result waits in a local until the
                // day has been stopped.
                shotFailed = !writeScreenshot();
            }
            window_->swap();
            ++frames_;
        }
        // Thrown last, so the frame of the screenshot is still swapped and counted.
        if (quit_) throw StopWatching{};
    };
    try {
        while (!quit_) world_->log().info("petshop: autopilot " + bot::dayLine(pilot_->playDay()));
    } catch (const StopWatching&) {
    }
    // The hook captures this function's locals by reference, so it must not outlive the call.
    steps.afterStep = nullptr;
    for (const auto& problem : pilot_->player().failures())
        world_->log().warning("petshop: autopilot: " + problem);
    return shotFailed ? kExitFailure : kExitOk;
}

int Client::run() {
    if (int code = start(); code != kExitOk) return code;
    if (pilot_) {
        int code = watchTheAutopilot();
        if (world_->hasFocus()) world_->setFocus(false);
        return code;
    }
    uint64_t last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!quit_) {
        uint64_t now = SDL_GetPerformanceCounter();
        double seconds = static_cast<double>(now - last) / frequency;
        last = now;
        // seconds spans the previous pass of the loop, its swap included. The first pass has none
        // before it and is left out.
        if (frames_ > 0) stats_.record(seconds);
        // The time belongs to the frame already drawn, so it is recorded under the look still set,
        // before setFlat chooses the look of the next one.
        if (frames_ > 0 && options_.compareLooks > 0) {
            (scene_->flat() ? flatLookStats_ : fullLookStats_).record(seconds);
            scene_->setFlat(frames_ % 2 == 1);  // the looks take turns, frame by frame
            if (elapsed_ >= options_.compareLooks) quit_ = true;
        }
        pollEvents();
        frame(frames_ == 0 ? 0.0 : seconds);
        draw();
        // The shot is read before the swap, because the back buffer's content is undefined
        // afterwards.
        if (screenshotDue()) {
            quit_ = true;
            if (!writeScreenshot()) return kExitFailure;
        }
        window_->swap();
        if (options_.compareLooks > 0) glFinish();  // each frame's drawing counts in its own look
        // The game can ask to quit as well as the window; the loop then ends after this frame.
        if (world_->service<engine::Platform>().services().quitRequested()) quit_ = true;
    }
    // A closing app loses focus first, as a phone's does: the game saves its pause time and flushes.
    if (world_->hasFocus()) world_->setFocus(false);
    world_->log().info("petshop: " + stats_.describe());
    if (options_.compareLooks > 0) {
        FrameSummary full = fullLookStats_.summary(), flat = flatLookStats_.summary();
        world_->log().info("petshop: full look " + fullLookStats_.describe());
        world_->log().info("petshop: flat look " + flatLookStats_.describe());
        // The median is 0 when no flat frame outlasted the warm-up, and the ratio is then skipped.
        // Medians of 6 ms and 4 ms would log 1.5.
        if (flat.medianMs > 0)
            world_->log().info("petshop: full over flat, median " +
                               std::to_string(full.medianMs / flat.medianMs));
    }
    return kExitOk;
}

void Client::pollEvents() {
    // Whether a text field is in use was settled by the last draw, and the mapper must know it
    // before it gets this frame's keys.
    input_->setTyping(textField_.typing());
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        gui_->processEvent(e);
        if (e.type == SDL_QUIT) quit_ = true;
        if (!pilot_) input_->handle(e);  // the autopilot's own moves are the only input it takes
    }
}

// The input is brought up to date before the step, so the world acts on this frame's events, and
// the sounds are passed on after it, so those the step started play without a frame's delay.
void Client::frame(double seconds) {
    PixelSize size = window_->size();
    world_->service<engine::Input>().setScreenSize(
        {static_cast<float>(size.width), static_cast<float>(size.height)});
    input_->setScreenSize(size.width, size.height);
    float dt = std::min(static_cast<float>(seconds), kMaxFrameSeconds);
    input_->beginFrame(dt);
    applyPointerLock();
    world_->step(dt);
    playSounds();
    // elapsed_ takes the whole time though the step is capped: a stall of 0.5 s moves the world by
    // 0.1 s and this clock by 0.5 s.
    elapsed_ += seconds;
    ++frames_;
}

void Client::applyPointerLock() {
    bool locked = input_->pointerLocked();
    // SDL's mode is switched only on a change, with relativeMouse_ remembering the last one set.
    // Relative mode hides the cursor itself, so its visibility is set only while unlocked.
    if (locked != relativeMouse_) {
        SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
        relativeMouse_ = locked;
    }
    if (!locked) SDL_ShowCursor(world_->service<engine::Input>().pointerVisible() ? SDL_ENABLE : SDL_DISABLE);
}

void Client::playSounds() {
    auto& audio = world_->service<engine::Audio>();
    // One-shots are passed with id 0, which keeps them out of the restart and keepLoops rules. A
    // loop started here goes on only if loopsPlaying names its source too.
    for (const engine::PlayedSound& s : audio.take()) audio_->play(s.clip, s.volume, s.loop ? s.source : 0);
    audio_->keepLoops(audio.loopsPlaying());
    audio_->setMasterVolume(audio.masterVolume);
    audio_->setPaused(audio.paused);
}

// Draws from back to front: the 3D scene, the labels in the world, then the interface. The first
// two take the drawable size in pixels, the interface takes the window size; the two differ on
// high-density screens.
void Client::draw() {
    PixelSize fb = window_->drawableSize(), win = window_->size();
    engine::RenderFrame frame = engine::collectRenderFrame(*world_);
    scene_->draw(frame, fb.width, fb.height);
    // ImGui's font texture exists from its first frame on.
    auto fontTexture = static_cast<GLuint>(reinterpret_cast<intptr_t>(ImGui::GetIO().Fonts->TexID));
    labels_->draw(worldLabelsOf(*world_), frame.camera, fb.width, fb.height, gui_->fonts().regularLarge,
                  fontTexture, icons_.get());

    gui_->beginFrame();
    auto screenH = static_cast<float>(win.height);
    // The background list lies behind ImGui's own windows, so the game's widgets stay beneath
    // them.
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    if (frame.camera.present)  // a menu without a 3D view has nothing to aim at
        drawCrosshair(list, {static_cast<float>(win.width) / 2, screenH / 2}, screenH);
    auto& ui = world_->service<engine::UiService>();
    std::vector<engine::UiWidget> widgets = ui.widgets();
    engine::TextInput* focused = ui.focusedTextInput();
    ui_->draw(list, widgets, screenH, focused);
    // Points into widgets, so that vector must stay unchanged until the text field has been shown.
    const engine::UiBox* focusedBox = nullptr;
    for (const engine::UiWidget& w : widgets)
        if (w.component == focused) focusedBox = &w.box;
    textField_.show(focused, focusedBox, screenH, gui_->fonts());
    if (input_->helpVisible()) showHelp(gui_->fonts(), screenH);
    gui_->render();
}

// Both the time and the frame count must be reached. With a delay of 2 s and frames of 1 s, run
// reaches the time on its third frame but the shot waits for the eighth.
bool Client::screenshotDue() const {
    return options_.screenshot && elapsed_ >= options_.screenshotAfter && frames_ >= kMinFramesBeforeShot;
}

bool Client::writeScreenshot() {
    PixelSize fb = window_->drawableSize();
    RgbImage image = readBackBuffer(fb.width, fb.height);
    // OpenGL reads rows from the bottom up, while a PNG starts at the top.
    flipRows(image);
    std::string error;
    if (!writePng(*options_.screenshot, image, error)) {
        world_->log().error("petshop: " + error);
        return false;
    }
    world_->log().info("petshop: wrote " + options_.screenshot->string() + " after " +
                       std::to_string(frames_) + " frames");
    return true;
}

}  // namespace client
