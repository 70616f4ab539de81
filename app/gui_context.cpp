#include "app/gui_context.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <filesystem>

namespace client {
namespace {

// Large enough that HUD texts are drawn at or below the atlas size and stay crisp.
constexpr float kAtlasPixels = 40;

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
    loadFonts();
    ok_ = ImGui_ImplSDL2_InitForOpenGL(window.sdl(), window.context()) &&
          ImGui_ImplOpenGL3_Init("#version 330 core");
}

GuiContext::~GuiContext() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void GuiContext::loadFonts() {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    const char* regular = firstExisting(
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf"});
    const char* bold = firstExisting(
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf"});
    if (regular) fonts_.regular = atlas.AddFontFromFileTTF(regular, kAtlasPixels);
    if (fonts_.regular) {
        fontSource_ = regular;
        if (bold) fonts_.bold = atlas.AddFontFromFileTTF(bold, kAtlasPixels);
    } else {
        fonts_.regular = atlas.AddFontDefault();
        fontSource_ = "ImGui's built-in font (no DejaVu Sans found)";
    }
    fonts_.hasBold = fonts_.bold != nullptr;
    if (!fonts_.bold) fonts_.bold = fonts_.regular;
}

void GuiContext::processEvent(const SDL_Event& e) { ImGui_ImplSDL2_ProcessEvent(&e); }

void GuiContext::beginFrame() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void GuiContext::render() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace client
