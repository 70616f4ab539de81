/*
 * Sets up ImGui with its SDL and OpenGL back ends and loads the fonts the interface draws with.
 * Each frame runs from beginFrame to render, with the drawing calls in between, and events go to
 * ImGui as they arrive. Missing font files do not stop it: loadFonts fills each font pointer with
 * the nearest face it has.
 */
#include "app/gui_context.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <filesystem>

namespace client {
namespace {

// HUD texts are drawn at or below the small size; titles from the large one.
constexpr float kSmallPixels = 40;
constexpr float kLargePixels = 96;

// The error_code form makes a path that cannot be checked count as absent instead of throwing.
const char* firstExisting(std::initializer_list<const char*> paths) {
    std::error_code ec;
    for (const char* p : paths)
        if (std::filesystem::exists(p, ec)) return p;
    return nullptr;
}

}  // namespace

GuiContext::GuiContext(Window& window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of ImGui's own is saved next to the game
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    // The faces must be in the atlas before the first beginFrame, which builds the font texture
    // from it.
    loadFonts();
    ok_ = ImGui_ImplSDL2_InitForOpenGL(window.sdl(), window.context()) &&
          ImGui_ImplOpenGL3_Init("#version 330 core");
}

GuiContext::~GuiContext() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

ImFont* Fonts::pick(bool wantBold, float pixels) const {
    // The limit is 44 pixels: text slightly over the small size is stretched a little rather than
    // shrunk from the large face.
    bool large = pixels > kSmallPixels * 1.1f;
    if (wantBold && hasBold) return large ? boldLarge : bold;
    return large ? regularLarge : regular;
}

void GuiContext::loadFonts() {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    const char* regular = firstExisting(
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf"});
    const char* bold = firstExisting(
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf"});
    if (regular) fonts_.regular = atlas.AddFontFromFileTTF(regular, kSmallPixels);
    if (fonts_.regular) {
        fontSource_ = regular;
        fonts_.regularLarge = atlas.AddFontFromFileTTF(regular, kLargePixels);
        if (bold) fonts_.bold = atlas.AddFontFromFileTTF(bold, kSmallPixels);
        if (fonts_.bold) fonts_.boldLarge = atlas.AddFontFromFileTTF(bold, kLargePixels);
    } else {
        fonts_.regular = atlas.AddFontDefault();
        fontSource_ = "ImGui's built-in font (no DejaVu Sans found)";
    }
    // Covers the built-in font, which has one size, and a large face that failed to load.
    if (!fonts_.regularLarge) fonts_.regularLarge = fonts_.regular;
    // Bold counts only when both sizes loaded; otherwise both pointers fall back to the regular
    // face.
    fonts_.hasBold = fonts_.bold && fonts_.boldLarge;
    if (!fonts_.hasBold) fonts_.bold = fonts_.boldLarge = fonts_.regular;
}

void GuiContext::processEvent(const SDL_Event& e) { ImGui_ImplSDL2_ProcessEvent(&e); }

void GuiContext::beginFrame() {
    // The back ends go first: ImGui::NewFrame uses the display size, time and input they supply.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void GuiContext::render() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace client
