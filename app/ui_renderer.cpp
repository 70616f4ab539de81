/*
 * Turns laid-out widgets into ImGui draw commands, in list order, so later widgets cover earlier
 * ones. The draw method picks one helper by widget type. The helpers work in the box's own y-up
 * frame and pass points through toImGui, which applies the box's transform and flips y. Flat
 * rectangles and radial cuts end in fillConvex, which evens out the winding that mirrored boxes
 * change. Text and the frames of text fields use the upright bounds from boundsOf instead, so
 * letters stay level even on a turned box. Nothing is kept from one call to the next.
 */
#include "app/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/picture_sources.h"
#include "app/placeholder_art.h"
#include "app/rich_text_layout.h"
#include "engine/ui/rich_text.h"

namespace client {

using engine::Color;
using engine::UiBox;
using engine::Vec2;

namespace {

constexpr float kMaxFieldPixels = 40;  // text in a field is at most the small font size

/// Fills a convex polygon, in the order ImGui's anti-aliasing needs whatever the box's mirroring.
void fillConvex(ImDrawList& list, std::vector<ImVec2> points, ImU32 color) {
    // Twice the signed area (the shoelace sum) in y-down pixels, where a positive value means
    // clockwise on screen: (0,0), (1,0), (1,1) gives 1. An unmirrored fillRect passes its corners
    // counter-clockwise, so it is reversed here, while a mirrored one already fits. In the wrong
    // order ImGui's soft edge would fall on the inside of the shape.
    float area = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const ImVec2 &a = points[i], &b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0) std::reverse(points.begin(), points.end());
    list.AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), color);
}

void fillRect(ImDrawList& list, const UiBox& box, Vec2 lo, Vec2 hi, float screenH, Color color) {
    // Callers lean on this early return: a fill amount of 0 gives a rectangle without width or
    // height, and a button in its normal state passes a shade with alpha 0.
    if (hi.x <= lo.x || hi.y <= lo.y || color.a <= 0) return;
    fillConvex(list,
               {toImGui(box, lo, screenH), toImGui(box, {hi.x, lo.y}, screenH), toImGui(box, hi, screenH),
                toImGui(box, {lo.x, hi.y}, screenH)},
               toImColor(color));
}

/// The point where a ray from the centre at `radians` (0 = right, counter-clockwise) leaves the rect.
Vec2 rimPoint(Vec2 centre, Vec2 half, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    // The ray meets one vertical and one horizontal side, and the nearer hit is on the rim. With
    // half {50, 20} at 45 degrees the distances are 70.7 and 28.3, so the point lies (20, 20) from
    // the centre. A ray nearly parallel to a side gets a huge distance there instead of a division
    // by almost zero.
    float t = std::min(std::fabs(c) > 1e-6f ? half.x / std::fabs(c) : 1e9f,
                       std::fabs(s) > 1e-6f ? half.y / std::fabs(s) : 1e9f);
    return {centre.x + c * t, centre.y + s * t};
}

/// A radial fill: clockwise from the top, `amount` of a full turn, cut out of the rectangle.
void fillRadial(ImDrawList& list, const UiBox& box, Vec2 lo, Vec2 hi, float amount, float screenH,
                Color color) {
    if (amount <= 0 || color.a <= 0) return;
    constexpr float kPi = std::numbers::pi_v<float>;
    Vec2 centre{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2}, half{(hi.x - lo.x) / 2, (hi.y - lo.y) / 2};
    // Angles fall from 90 degrees, which is clockwise in the y-up frame: an amount of 0.25 ends at
    // 0 degrees, pointing right.
    float start = kPi / 2, sweep = amount * 2 * kPi;
    std::vector<float> angles;
    constexpr int kSteps = 48;
    for (int i = 0; i <= kSteps; ++i) angles.push_back(start - sweep * static_cast<float>(i) / kSteps);
    // The corners, so the cut follows the rectangle's edges exactly.
    for (float corner : {std::atan2(half.y, half.x), std::atan2(half.y, -half.x),
                         std::atan2(-half.y, -half.x), std::atan2(-half.y, half.x)}) {
        // atan2 answers within -180..180 degrees, but the sweep can run down to -270, so each
        // corner is also tried a full turn away. In a square the top left corner is at 135
        // degrees; an amount of 0.9 sweeps from 90 to -234 and meets that corner as -225.
        for (float turn = -2 * kPi; turn <= 2 * kPi; turn += 2 * kPi) {
            float a = corner + turn;
            if (a < start && a > start - sweep) angles.push_back(a);
        }
    }
    // Puts the corners among the even steps in sweep order, so that neighbouring angles bound one
    // slice with no corner inside it.
    std::sort(angles.begin(), angles.end(), std::greater<>());
    ImU32 col = toImColor(color);
    ImVec2 c = toImGui(box, centre, screenH);
    // One triangle per slice, because the whole cut is no longer convex once it passes half a
    // turn, and fillConvex takes only convex shapes.
    for (size_t i = 0; i + 1 < angles.size(); ++i)
        fillConvex(list,
                   {c, toImGui(box, rimPoint(centre, half, angles[i]), screenH),
                    toImGui(box, rimPoint(centre, half, angles[i + 1]), screenH)},
                   col);
}

}  // namespace

ImVec2 toImGui(const UiBox& box, Vec2 local, float screenHeight) {
    Vec2 p = box.toScreen.apply(local);
    return {p.x, screenHeight - p.y};
}

// Starts inside out, so the first corner sets both ends. The y flip comes before the comparison,
// which makes min the top left on screen. A turned box gives the upright rectangle around its four
// corners.
ScreenBounds boundsOf(const UiBox& box, float screenH) {
    ScreenBounds b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (Vec2 p : box.corners()) {
        ImVec2 q{p.x, screenH - p.y};
        b.min = {std::min(b.min.x, q.x), std::min(b.min.y, q.y)};
        b.max = {std::max(b.max.x, q.x), std::max(b.max.y, q.y)};
    }
    return b;
}

// The length of the transformed x axis, so turning or mirroring the box does not change it: a =
// 1.2 and b = 1.6 give 2 pixels per unit.
float pixelsPerUnit(const UiBox& box) { return std::hypot(box.toScreen.a, box.toScreen.b); }

ImU32 toImColor(Color c) {
    return ImGui::ColorConvertFloat4ToU32({std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f),
                                           std::clamp(c.b, 0.f, 1.f), std::clamp(c.a, 0.f, 1.f)});
}

void UiRenderer::draw(ImDrawList& list, const std::vector<engine::UiWidget>& widgets, float screenHeight,
                      const engine::TextInput* focused) const {
    for (const engine::UiWidget& w : widgets) {
        if (auto* image = w.as<engine::Image>()) {
            drawImage(list, screenHeight, *image, w.box);
        } else if (auto* text = w.as<engine::Text>()) {
            drawText(list, screenHeight, *text, w.box);
        } else if (auto* button = w.as<engine::Button>()) {
            drawButton(list, screenHeight, *button, w.box);
        } else if (auto* slider = w.as<engine::Slider>()) {
            drawSlider(list, screenHeight, *slider, w.box);
        } else if (auto* field = w.as<engine::TextInput>()) {
            // Fields are matched by address, so a null `focused` leaves every field drawn as
            // unfocused.
            drawTextInput(list, screenHeight, *field, w.box, field == focused);
        }
    }
}

void UiRenderer::drawImage(ImDrawList& list, float screenH, const engine::Image& image,
                           const UiBox& box) const {
    // With no picture, no atlas or no cell of that name, control falls through to the flat colour
    // below.
    if (const AtlasCell* cell = image.picture && icons_ ? icons_->cell(image.picture.name) : nullptr) {
        drawPicture(list, screenH, image, box, *cell);
        return;
    }
    // A flat picture (or none): its colour, tinted. A name missing from the table gets a soft colour
    // of its own, never its name written out.
    Color color = image.color;
    if (image.picture) {
        std::optional<PictureSource> source = pictureSource(image.picture.name);
        color = tinted(source ? source->swatch : pictureColor(image.picture.name), image.color);
    }
    if (color.a <= 0) return;
    Vec2 lo = box.localMin(), hi = box.localMax();
    // An unfilled image takes the horizontal case with amount 1, which is the whole rectangle,
    // whatever its fillMethod holds.
    float amount = image.filled ? image.fillAmount() : 1;
    switch (image.filled ? image.fillMethod : engine::FillMethod::Horizontal) {
        case engine::FillMethod::Horizontal:
            fillRect(list, box, lo, {lo.x + (hi.x - lo.x) * amount, hi.y}, screenH, color);
            break;
        case engine::FillMethod::Vertical:
            fillRect(list, box, lo, {hi.x, lo.y + (hi.y - lo.y) * amount}, screenH, color);
            break;
        case engine::FillMethod::Radial360:
            if (amount >= 1) {
                fillRect(list, box, lo, hi, screenH, color);
            } else {
                fillRadial(list, box, lo, hi, amount, screenH, color);
            }
            break;
    }
}

// Reached only from drawImage after it has found a cell, which is why icons_ can be used here
// without a null check.
void UiRenderer::drawPicture(ImDrawList& list, float screenH, const engine::Image& image, const UiBox& box,
                             const AtlasCell& cell) const {
    if (image.color.a <= 0) return;
    // Fitted into the box, keeping its shape; a fill crops it from the left or from the bottom.
    Vec2 lo = box.localMin(), hi = box.localMax();
    float w = hi.x - lo.x, h = hi.y - lo.y;
    // The aspect is width over height. A 200 x 100 box with aspect 1.5 gives side = min(200, 150)
    // = 150, so the picture is 150 x 100 with 25 left free on each side.
    float side = std::min(w, h * cell.aspect);
    Vec2 size{side, side / cell.aspect};
    Vec2 a{lo.x + (w - size.x) / 2, lo.y + (h - size.y) / 2}, b{a.x + size.x, a.y + size.y};
    Vec2 uv0 = cell.uv0, uv1 = cell.uv1;  // uv0 is the top left
    float amount = image.filled ? image.fillAmount() : 1;
    // The quad and its texture range shrink by the same share, so the picture is cropped and not
    // squeezed. A vertical fill grows from the bottom: it lowers the top edge b.y and moves uv0.y,
    // the top of the image, towards uv1.y.
    if (image.filled && image.fillMethod == engine::FillMethod::Horizontal) {
        b.x = a.x + size.x * amount;
        uv1.x = uv0.x + (uv1.x - uv0.x) * amount;
    } else if (image.filled && image.fillMethod == engine::FillMethod::Vertical) {
        b.y = a.y + size.y * amount;
        uv0.y = uv1.y - (uv1.y - uv0.y) * amount;
    }
    if (b.x <= a.x || b.y <= a.y) return;
    // Corners run top left, top right, bottom right, bottom left, matching the four uv pairs after
    // them. In the y-up frame a is the bottom left and b the top right, hence the mixed points.
    list.AddImageQuad(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(icons_->texture())),
                      toImGui(box, {a.x, b.y}, screenH), toImGui(box, b, screenH),
                      toImGui(box, {b.x, a.y}, screenH), toImGui(box, a, screenH), {uv0.x, uv0.y},
                      {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}, toImColor(image.color));
}

void UiRenderer::drawText(ImDrawList& list, float screenH, const engine::Text& text, const UiBox& box) const {
    if (text.text.empty() || text.fontSize <= 0) return;
    float px = text.fontSize * pixelsPerUnit(box);
    if (px < 2) return;
    std::vector<engine::TextRun> runs = engine::parseRichText(text.text, text.color);
    // Measuring and drawing both choose the font through this at the same px; otherwise the line
    // widths used for wrapping and alignment would not match the drawn letters.
    auto fontFor = [&](bool bold) { return fonts_.pick(bold, px); };
    auto measure = [&](std::string_view s, bool bold) {
        return fontFor(bold)->CalcTextSizeA(px, FLT_MAX, 0, s.data(), s.data() + s.size()).x;
    };
    ScreenBounds b = boundsOf(box, screenH);
    std::vector<TextLine> lines = layoutRichText(runs, box.size.x * pixelsPerUnit(box), measure);
    float lineHeight = px * 1.15f;
    // Centres the block of lines on the box: at px 20 a line is 23 high, so two lines start 23
    // above the centre. Nothing clips here, so text too tall for the box spills out equally above
    // and below.
    float y = b.centre().y - lineHeight * static_cast<float>(lines.size()) / 2;
    for (const TextLine& line : lines) {
        float x = text.align == engine::TextAlign::Left    ? b.min.x
                  : text.align == engine::TextAlign::Right ? b.max.x - line.width
                                                           : b.centre().x - line.width / 2;
        for (const TextPiece& piece : line.pieces) {
            // A piece refers to its run by index, so `runs` must stay unchanged until the last
            // line is drawn.
            const engine::TextRun& run = runs[piece.run];
            ImU32 col = toImColor(run.color);
            const char* begin = piece.text.c_str();
            const char* end = begin + piece.text.size();
            ImVec2 at{x + piece.x, y + (lineHeight - px) / 2};
            list.AddText(fontFor(run.bold), px, at, col, begin, end);
            if (run.bold && !fonts_.hasBold)  // no bold face: a second pass a hair to the right
                list.AddText(fontFor(false), px, {at.x + std::max(1.f, px / 24), at.y}, col, begin, end);
            if (run.strike) {
                float sy = at.y + px * 0.55f;
                list.AddLine({at.x, sy}, {at.x + piece.width, sy}, col, std::max(1.f, px / 14));
            }
        }
        y += lineHeight;
    }
}

void UiRenderer::drawButton(ImDrawList& list, float screenH, const engine::Button& button,
                            const UiBox& box) const {
    // The button's own picture is an Image beside it; this only shows its state on top.
    Color shade{0, 0, 0, 0};
    // Disabled is tested before pressed, so a button that is both shows the grey. In the normal
    // state the shade stays fully transparent and fillRect draws nothing.
    if (!button.interactable) {
        shade = {0.35f, 0.35f, 0.35f, 0.45f};
    } else if (button.pressed) {
        shade = {0, 0, 0, 0.3f};
    }
    fillRect(list, box, box.localMin(), box.localMax(), screenH, shade);
}

void UiRenderer::drawSlider(ImDrawList& list, float screenH, const engine::Slider& slider,
                            const UiBox& box) const {
    Vec2 lo = box.localMin(), hi = box.localMax();
    float h = hi.y - lo.y, mid = (lo.y + hi.y) / 2;
    float t = std::clamp(slider.normalizedValue(), 0.f, 1.f);
    float fade = slider.interactable ? 1.f : 0.5f;
    fillRect(list, box, {lo.x, mid - h * 0.15f}, {hi.x, mid + h * 0.15f}, screenH,
             {0.15f, 0.15f, 0.18f, 0.85f * fade});
    // The fill's end is also the knob's centre, so at either end of the range half of the knob
    // reaches past the track.
    float fillEnd = lo.x + (hi.x - lo.x) * t;
    fillRect(list, box, {lo.x, mid - h * 0.15f}, {fillEnd, mid + h * 0.15f}, screenH,
             {0.33f, 0.72f, 0.95f, fade});
    // The circle is drawn directly in screen pixels, so its radius has to be scaled here, while
    // fillRect gets its scale from the box's transform.
    float radius = h * 0.45f * pixelsPerUnit(box);
    ImVec2 knob = toImGui(box, {fillEnd, mid}, screenH);
    list.AddCircleFilled(knob, radius, toImColor({1, 1, 1, fade}), 24);
    list.AddCircle(knob, radius, toImColor({0.2f, 0.2f, 0.25f, fade}), 24, std::max(1.f, radius / 8));
}

void UiRenderer::drawTextInput(ImDrawList& list, float screenH, const engine::TextInput& field,
                               const UiBox& box, bool focused) const {
    fillRect(list, box, box.localMin(), box.localMax(), screenH, {0.97f, 0.97f, 0.95f, 0.95f});
    ScreenBounds b = boundsOf(box, screenH);
    list.AddRect(b.min, b.max,
                 toImColor(focused ? Color{0.2f, 0.55f, 0.95f, 1} : Color{0.45f, 0.45f, 0.45f, 1}), 0, 0,
                 focused ? 2.f : 1.f);
    if (focused) return;
    bool empty = field.text().empty();
    const std::string& shown = empty ? field.placeholder : field.text();
    if (shown.empty()) return;
    // Half the field's height within limits: 60 pixels high gives 30, and 100 gives the cap of 40.
    float px = std::clamp(b.height() * 0.5f, 8.f, kMaxFieldPixels);
    // Cuts long text at the field's edge, within any clip already set. The empty case returns
    // before this, so each push meets its pop.
    list.PushClipRect(b.min, b.max, true);
    list.AddText(fonts_.regular, px, {b.min.x + px * 0.4f, b.centre().y - px / 2},
                 toImColor(empty ? Color{0.5f, 0.5f, 0.5f, 1} : Color{0.08f, 0.08f, 0.1f, 1}), shown.c_str());
    list.PopClipRect();
}

}  // namespace client
