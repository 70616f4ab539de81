/*
 * Draws two things over the game with Dear ImGui: a four-armed cross put straight into a draw
 * list, and a centred panel that lists the controls from a fixed table and takes no input. Both
 * scale with the screen height, within limits. Neither keeps state, so each has to be drawn again
 * in every frame that shows it.
 */
#include "app/overlays.h"

#include <algorithm>

namespace client {

void drawCrosshair(ImDrawList& list, ImVec2 c, float screenHeight) {
    // At 1080 pixels the arm is 12 and the gap 4.2, which leaves the middle open; below 450 the
    // arm stays at 5.
    float arm = std::max(5.f, screenHeight / 90), gap = arm * 0.35f;
    auto cross = [&](ImU32 color, float thickness) {
        list.AddLine({c.x - arm, c.y}, {c.x - gap, c.y}, color, thickness);
        list.AddLine({c.x + gap, c.y}, {c.x + arm, c.y}, color, thickness);
        list.AddLine({c.x, c.y - arm}, {c.x, c.y - gap}, color, thickness);
        list.AddLine({c.x, c.y + gap}, {c.x, c.y + arm}, color, thickness);
    };
    // The dark pass goes first: the white one, 2 thick over 4, leaves a rim of 1 on both sides.
    cross(IM_COL32(0, 0, 0, 150), 4);
    cross(IM_COL32(255, 255, 255, 230), 2);
}

void showHelp(const Fonts& fonts, float screenHeight) {
    static constexpr const char* kLines[][2] = {
        {"W A S D / arrows", "walk"},
        {"mouse", "look (while the pointer is locked)"},
        {"E / left click", "the first action shown (its button reads E)"},
        {"Q R F", "the other actions shown; hold for the mop"},
        {"Tab", "free the pointer to click the buttons"},
        {"click in the view", "lock the pointer"},
        {"left click, pointer free", "press buttons, drag sliders, pick text fields"},
        {"Space", "jump"},
        {"C", "crouch"},
        {"G", "drop what you carry"},
        {"Esc", "pause and free the pointer"},
        {"F1", "show or hide this help"},
    };
    // 1080 gives 27; 1440 would give 36 and is held at 28.
    float px = std::clamp(screenHeight / 40, 12.f, 28.f);
    ImVec2 screen = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos({screen.x / 2, screen.y / 2}, ImGuiCond_Always, {0.5f, 0.5f});
    ImGui::SetNextWindowBgAlpha(0.94f);
    ImGui::Begin("Controls", nullptr,
                 ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_AlwaysAutoResize |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                     ImGuiWindowFlags_NoCollapse);
    ImGui::PushFont(fonts.regular);
    ImGui::SetWindowFontScale(px / fonts.regular->FontSize);
    if (ImGui::BeginTable("keys", 2)) {
        for (const auto& line : kLines) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextColored({1, 0.85f, 0.4f, 1}, "%s", line[0]);
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(line[1]);
        }
        // EndTable may follow only a BeginTable that returned true; End is due whatever Begin
        // returned.
        ImGui::EndTable();
    }
    ImGui::PopFont();
    ImGui::End();
}

}  // namespace client
