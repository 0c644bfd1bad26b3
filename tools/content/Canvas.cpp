/*
 * Draws shapes, gradients and centred text on a cairo image surface and reads the result back as
 * RGBA bytes. Shape methods add to the context's current path; a later fill or stroke paints that
 * path and clears it unless told to keep it. Coordinates are design units, which the constructor's
 * scale turns into pixels. The text face sits in one process-wide slot shared by the canvases, so
 * it must be set before text is drawn.
 */
#include "tools/content/Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace content {

namespace {

// The cairo face is built on the FreeType face without owning it, so `face` and `library` must
// stay open while text may be drawn.
struct TextFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;
};

TextFace& textFace() {
    static TextFace face;
    return face;
}

void setSource(cairo_t* cr, const Color& color) {
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
}

}  // namespace

void Canvas::setTextFace(const std::string& fontPath) {
    TextFace& face = textFace();
    // A filled slot makes later calls return here, ignoring their path. cairoFace is assigned
    // last, so a call that threw leaves the slot open for another try.
    if (face.cairoFace != nullptr) {
        return;
    }
    if (FT_Init_FreeType(&face.library) != 0 ||
        FT_New_Face(face.library, fontPath.c_str(), 0, &face.face) != 0) {
        throw std::runtime_error("font \"" + fontPath + "\" cannot be opened");
    }
    face.cairoFace = cairo_ft_font_face_create_for_ft_face(face.face, 0);
}

// Pixel sizes round to nearest: a width of 101 at scale 0.5 gives 50.5, so 51 pixels. They must
// stay declared before surface_, which is created from them, because members initialise in
// declaration order.
Canvas::Canvas(double width, double height, double scale)
    : width_(width),
      height_(height),
      scale_(scale),
      pixelWidth_(static_cast<int>(std::lround(width * scale))),
      pixelHeight_(static_cast<int>(std::lround(height * scale))),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth_, pixelHeight_)),
      cr_(cairo_create(surface_)) {
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot make a " + std::to_string(pixelWidth_) + "x" +
                                 std::to_string(pixelHeight_) + " surface");
    }
    cairo_scale(cr_, scale_, scale_);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

std::vector<std::uint8_t> Canvas::rgba() const {
    // Pending drawing must reach the pixel memory before it is read directly.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(pixelWidth_) * pixelHeight_ * 4);
    for (int y = 0; y < pixelHeight_; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        std::uint8_t* target = out.data() + static_cast<std::size_t>(y) * pixelWidth_ * 4;
        for (int x = 0; x < pixelWidth_; ++x) {
            const std::uint32_t pixel = row[x];
            const unsigned a = pixel >> 24;
            unsigned r = (pixel >> 16) & 0xff;
            unsigned g = (pixel >> 8) & 0xff;
            unsigned b = pixel & 0xff;
            // Undoes premultiplication, rounding to nearest: red 64 at alpha 128 becomes (64 * 255
            // + 64) / 128 = 128. Alpha 255 needs no change and alpha 0 would divide by zero.
            if (a != 0 && a != 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            target[x * 4 + 0] = static_cast<std::uint8_t>(r);
            target[x * 4 + 1] = static_cast<std::uint8_t>(g);
            target[x * 4 + 2] = static_cast<std::uint8_t>(b);
            target[x * 4 + 3] = static_cast<std::uint8_t>(a);
        }
    }
    return out;
}

void Canvas::circle(double x, double y, double radius) const {
    // Drops the current point; otherwise a line would join the arc to the shape before it.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x, y, radius, 0, 2 * std::numbers::pi);
    cairo_close_path(cr_);
}

void Canvas::ellipse(double x, double y, double rx, double ry) const {
    // A zero scale cannot be inverted and would put the context in an error state, so flat
    // ellipses add nothing to the path.
    if (rx <= 0 || ry <= 0) {
        return;
    }
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    cairo_scale(cr_, rx, ry);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cr_);
    // The path survives the restore but the squeezed scale does not, so a later stroke has an even
    // width.
    cairo_restore(cr_);
}

void Canvas::roundedRect(double x, double y, double w, double h, double radius) const {
    // Limits the corner to half the shorter side: a 100x40 box asked for 30 gets 20. Radius 0
    // leaves a plain rectangle. cairo joins the arcs below with the straight edges.
    const double r = std::min(radius, std::min(w, h) / 2);
    const double pi = std::numbers::pi;
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr_, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr_, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr_);
}

void Canvas::star(double x, double y, double outer, double inner, int points) const {
    cairo_new_sub_path(cr_);
    for (int i = 0; i < points * 2; ++i) {
        // Vertices alternate between the two radii, starting straight up because y grows
        // downwards: five points give ten vertices 36 degrees apart.
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / points;
        const double r = i % 2 == 0 ? outer : inner;
        cairo_line_to(cr_, x + r * std::cos(angle), y + r * std::sin(angle));
    }
    cairo_close_path(cr_);
}

void Canvas::polygon(const std::vector<std::pair<double, double>>& points) const {
    cairo_new_sub_path(cr_);
    for (const auto& [x, y] : points) {
        cairo_line_to(cr_, x, y);
    }
    cairo_close_path(cr_);
}

void Canvas::fill(const Color& color, bool keepPath) const {
    setSource(cr_, color);
    keepPath ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
}

void Canvas::stroke(const Color& color, double lineWidth, bool keepPath) const {
    setSource(cr_, color);
    cairo_set_line_width(cr_, lineWidth);
    keepPath ? cairo_stroke_preserve(cr_) : cairo_stroke(cr_);
}

void Canvas::fillStroke(const Color& color, const Color& outline, double lineWidth) const {
    // Keeps the path for the stroke, which straddles the edge and so covers half a line width of
    // the fill.
    fill(color, true);
    stroke(outline, lineWidth);
}

void Canvas::fillVertical(const Color& top, const Color& bottom, double y0, double y1,
                          bool keepPath) const {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(pattern, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr_, pattern);
    keepPath ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
    // The context holds its own reference to the pattern. Above y0 and below y1 the end colours
    // continue.
    cairo_pattern_destroy(pattern);
}

void Canvas::fillRadial(const Color& inner, const Color& outer, double x, double y, double radius,
                        bool keepPath) const {
    cairo_pattern_t* pattern = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgba(pattern, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr_, pattern);
    keepPath ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
    cairo_pattern_destroy(pattern);
}

void Canvas::clearTo(const Color& color) const {
    cairo_save(cr_);
    // SOURCE replaces pixels, alpha included; the default OVER would blend, and a fully
    // transparent colour would change nothing.
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    setSource(cr_, color);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void Canvas::text(const std::string& utf8, double x, double y, double size, const Color& color,
                  const Color* outline, double outlineWidth) const {
    TextFace& face = textFace();
    if (face.cairoFace == nullptr) {
        throw std::runtime_error("no text face set before drawing text");
    }
    cairo_save(cr_);
    cairo_set_font_face(cr_, face.cairoFace);
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, utf8.c_str(), &extents);
    // Centres the inked box, not the advance: with width 40 and x_bearing 3, x = 100 starts the
    // text at 77 and the ink spans 80 to 120.
    cairo_move_to(cr_, x - extents.width / 2 - extents.x_bearing,
                  y - extents.height / 2 - extents.y_bearing);
    cairo_text_path(cr_, utf8.c_str());
    if (outline != nullptr) {
        setSource(cr_, *outline);
        cairo_set_line_width(cr_, outlineWidth);
        // The fill goes on top, so with an opaque colour an outline of 6 shows 3 outside the
        // glyphs.
        cairo_stroke_preserve(cr_);
    }
    setSource(cr_, color);
    cairo_fill(cr_);
    cairo_restore(cr_);
}

}  // namespace content
