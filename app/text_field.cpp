/*
 * Lays an ImGui input box over the focused engine field and copies text both ways, once per frame.
 * While the box is inactive the buffer follows the field; while it is active the buffer belongs to
 * the player and each edit goes back to the field. show() must run inside an ImGui frame.
 */
#include "app/text_field.h"

#include <imgui_stdlib.h>

#include <algorithm>

#include "app/ui_renderer.h"

namespace client {
namespace {

constexpr float kMaxFieldPixels = 40;  // text in a field is at most the small font size

/// Keeps the box under the field's character limit while typing (the field would cut it anyway).
int limitCharacters(ImGuiInputTextCallbackData* data) {
    auto limit = *static_cast<const int*>(data->UserData);
    // Zero or a negative limit means no limit.
    if (limit <= 0) return 0;
    int bytes = 0;
    size_t chars = 0;
    while (bytes < data->BufTextLen) {
        // UTF-8 continuation bytes (10xxxxxx) aren't counted, so the cut falls between characters.
        // With limit 1, "éa" stops at byte 2 and loses only the "a".
        if ((static_cast<unsigned char>(data->Buf[bytes]) & 0xC0) != 0x80 &&
            ++chars > static_cast<size_t>(limit))
            break;
        ++bytes;
    }
    if (bytes < data->BufTextLen) data->DeleteChars(bytes, data->BufTextLen - bytes);
    return 0;
}

}  // namespace

void TextField::show(engine::TextInput* focused, const engine::UiBox* box, float screenHeight,
                     const Fonts& fonts) {
    if (!focused || !box) {
        field_.reset();
        active_ = false;
        return;
    }
    // Keyboard focus is requested only when the field changes; asking every frame would keep
    // taking it back.
    if (focused != field_.get()) {
        field_ = engine::Handle<engine::TextInput>(*focused);
        wantFocus_ = true;
    }
    if (!active_) buffer_ = focused->text();  // game code may have set it meanwhile

    ScreenBounds b = boundsOf(*box, screenHeight);
    // A box 60 high gets 30 pixel text, and one 100 high is held at 40. The vertical padding takes
    // up the rest, so the frame fills the box with its text centred.
    float px = std::clamp(b.height() * 0.5f, 8.f, kMaxFieldPixels);
    ImGui::SetNextWindowPos(b.min);
    ImGui::SetNextWindowSize({b.width(), b.height()});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {px * 0.4f, (b.height() - px) / 2});
    ImGui::PushStyleColor(ImGuiCol_FrameBg, IM_COL32(247, 247, 242, 255));
    ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(20, 20, 26, 255));
    ImGui::Begin("##text-field", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove);
    ImGui::PushFont(fonts.regular);
    ImGui::SetWindowFontScale(px / fonts.regular->FontSize);
    ImGui::SetNextItemWidth(-1);
    if (wantFocus_) {
        ImGui::SetKeyboardFocusHere();
        wantFocus_ = false;
    }
    int limit = focused->characterLimit;
    if (ImGui::InputText("##text", &buffer_, ImGuiInputTextFlags_CallbackEdit, limitCharacters, &limit))
        focused->setText(buffer_);
    // Read straight after the input, since it refers to the last item. The next frame's buffer
    // refresh and typing() depend on it.
    active_ = ImGui::IsItemActive();
    ImGui::PopFont();
    ImGui::End();
    ImGui::PopStyleColor(2);
    ImGui::PopStyleVar(2);
}

}  // namespace client
