#pragma once
// The desktop client: a window over the game's world, run with real frame time.
#include <memory>
#include <optional>

#include "app/audio_output.h"
#include "app/frame_stats.h"
#include "app/gui_context.h"
#include "app/icon_atlas.h"
#include "app/input_mapper.h"
#include "app/options.h"
#include "app/scene_renderer.h"
#include "app/text_field.h"
#include "app/ui_renderer.h"
#include "app/window.h"
#include "app/world_labels.h"
#include "engine/core/world.h"

namespace bot {
class Autopilot;
}

namespace client {

/// What the process exits with.
enum ExitCode : int { kExitOk = 0, kExitFailure = 1, kExitUsage = 2, kExitNoDisplay = 3 };

/// The longest frame the world is stepped by; a longer stall (a dragged window, a breakpoint) is
/// dropped rather than caught up.
inline constexpr float kMaxFrameSeconds = 0.1f;

class Client {
public:
    explicit Client(Options options);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    /// Opens the window, starts the game and runs until quit (or the screenshot is written).
    int run();

private:
    int start();
    /// --autoplay: the autopilot plays day after day; the window draws each frame it steps.
    int watchTheAutopilot();
    void pollEvents();
    void frame(double seconds);
    void applyPointerLock();
    void playSounds();
    void draw();
    bool screenshotDue() const;
    bool writeScreenshot();

    Options options_;
    // Declared in the order they start; they stop in reverse (the world last, after GL is gone).
    std::unique_ptr<engine::World> ownWorld_;
    std::unique_ptr<bot::Autopilot> pilot_;  ///< with --autoplay: plays in a world of its own
    engine::World* world_ = nullptr;         ///< the world shown: the client's own or the autopilot's
    std::unique_ptr<Window> window_;
    std::unique_ptr<GuiContext> gui_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<IconAtlas> icons_;
    std::unique_ptr<WorldLabelRenderer> labels_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<InputMapper> input_;
    std::unique_ptr<AudioOutput> audio_;
    TextField textField_;
    FrameStats stats_;
    FrameStats fullLookStats_, flatLookStats_;  // --compare-looks: the frames of each look
    double elapsed_ = 0;
    uint64_t frames_ = 0;
    bool quit_ = false;
    bool relativeMouse_ = false;
};

}  // namespace client
