#pragma once
// Dear ImGui over the window: its SDL2 and OpenGL3 back ends and the fonts the UI draws with.
#include <SDL.h>
#include <imgui.h>

#include <string>

#include "app/window.h"

namespace client {

/// Fonts live in ImGui's atlas for the context's lifetime; these only point at them. Each face is
/// baked at two sizes, so big titles are not blown up from small glyphs.
struct Fonts {
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;  ///< same as regular when no bold face was found (drawn twice instead)
    ImFont* regularLarge = nullptr;
    ImFont* boldLarge = nullptr;
    bool hasBold = false;

    /// The face for text drawn `pixels` tall.
    ImFont* pick(bool wantBold, float pixels) const;
};

class GuiContext {
public:
    explicit GuiContext(Window& window);
    ~GuiContext();
    GuiContext(const GuiContext&) = delete;
    GuiContext& operator=(const GuiContext&) = delete;

    bool ok() const { return ok_; }
    void processEvent(const SDL_Event& e);
    void beginFrame();
    /// Draws everything built since beginFrame.
    void render();
    const Fonts& fonts() const { return fonts_; }
    /// Which font file was loaded (for the log).
    const std::string& fontSource() const { return fontSource_; }

private:
    void loadFonts();
    Fonts fonts_;
    std::string fontSource_;
    bool ok_ = false;
};

}  // namespace client
