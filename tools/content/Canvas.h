#pragma once

#include "tools/content/Color.h"

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace content {

// A transparent cairo surface for one picture. Drawing code works in design units (the
// high-definition size); `scale` maps them to pixels, so the same code draws both sets.
class Canvas {
public:
    Canvas(double width, double height, double scale);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    double width() const { return width_; }
    double height() const { return height_; }
    double scale() const { return scale_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }

    // Straight (not premultiplied) RGBA rows from the top.
    std::vector<std::uint8_t> rgba() const;

    // Paths ------------------------------------------------------------------------------
    void circle(double x, double y, double radius) const;
    void ellipse(double x, double y, double rx, double ry) const;
    void roundedRect(double x, double y, double w, double h, double radius) const;
    // A regular star with `points` tips, the first one up.
    void star(double x, double y, double outer, double inner, int points) const;
    void polygon(const std::vector<std::pair<double, double>>& points) const;

    // Painting the current path ---------------------------------------------------------
    void fill(const Color& color, bool keepPath = false) const;
    void stroke(const Color& color, double lineWidth, bool keepPath = false) const;
    // Fill then outline, the cartoon look most pictures share.
    void fillStroke(const Color& color, const Color& outline, double lineWidth) const;
    // Vertical gradient from `top` at y0 to `bottom` at y1.
    void fillVertical(const Color& top, const Color& bottom, double y0, double y1,
                      bool keepPath = false) const;
    void fillRadial(const Color& inner, const Color& outer, double x, double y, double radius,
                    bool keepPath = false) const;
    void clearTo(const Color& color) const;

    // Text in the bundled narrow bold face, centred on (x, y).
    void text(const std::string& utf8, double x, double y, double size, const Color& color,
              const Color* outline = nullptr, double outlineWidth = 0) const;

    void save() const { cairo_save(cr_); }
    void restore() const { cairo_restore(cr_); }
    void translate(double x, double y) const { cairo_translate(cr_, x, y); }
    void rotate(double radians) const { cairo_rotate(cr_, radians); }
    void scaleBy(double sx, double sy) const { cairo_scale(cr_, sx, sy); }

    // The face used for `text`; set once before drawing.
    static void setTextFace(const std::string& fontPath);

private:
    double width_;
    double height_;
    double scale_;
    int pixelWidth_;
    int pixelHeight_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace content
