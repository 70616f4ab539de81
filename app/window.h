#pragma once
// The SDL window with its OpenGL 3.3 core context.
#include <SDL.h>

#include <memory>
#include <string>

namespace client {

struct PixelSize {
    int width = 0, height = 0;
};

class Window {
public:
    /// Null when no window or context can be made (no display, no GL 3.3); error says why.
    static std::unique_ptr<Window> open(const std::string& title, PixelSize size, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    SDL_GLContext context() const { return context_; }
    /// In window coordinates (what mouse events use).
    PixelSize size() const;
    /// In framebuffer pixels (what GL draws).
    PixelSize drawableSize() const;
    void swap() { SDL_GL_SwapWindow(window_); }

private:
    Window(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
    SDL_Window* window_;
    SDL_GLContext context_;
};

}  // namespace client
