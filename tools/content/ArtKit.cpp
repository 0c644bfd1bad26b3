/*
 * Draws cartoon pictures as vector shapes: frogs, sweets, fruit, toys, buttons, effects and icons.
 * A typical routine adds shapes to the canvas's current cairo path, through Canvas or through
 * cairo directly, and then paints it, so the order of calls is also the stacking order and a shape
 * must be painted before an unrelated one begins. Sizes are fractions of one length, so pictures
 * scale freely. Bigger pictures reuse smaller ones: a frog takes eyes and a belly symbol, a fruit
 * bag takes a badged fruit. Only constant tables and colours outlive a call.
 */
#include "tools/content/ArtKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace content {

namespace {

constexpr double pi = std::numbers::pi;
const Color kOutline = colors::ink;

// The eight symbols all differ, so a frog colour can also be told by its symbol alone. The names
// are lookup keys for frogColor, and portFrogOf passes some of them as literals, so renaming an
// entry means changing those too. The number of rows has to stay in step with kFrogColorCount.
const FrogColor kFrogColors[kFrogColorCount] = {
    {"purple", Color::hex(0x9b59d0), Symbol::Circle},
    {"pink", Color::hex(0xf47cc3), Symbol::Heart},
    {"yellow", Color::hex(0xf7d531), Symbol::Star},
    {"orange", Color::hex(0xf78a1d), Symbol::Triangle},
    {"green", Color::hex(0x5cc23a), Symbol::Square},
    {"blue", Color::hex(0x3d7fe0), Symbol::Drop},
    {"turquoise", Color::hex(0x2cd1c4), Symbol::Diamond},
    {"red", Color::hex(0xe53935), Symbol::Cross},
};

// Only adds the outline to the path; the caller paints it. The line starts at the bottom tip,
// climbs the left lobe to the notch and comes down the mirrored right lobe. With s = 100 the tip
// lies 45 below y and the notch 25 above it.
void heartPath(const Canvas& c, double x, double y, double s) {
    cairo_t* cr = c.cr();
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y + s * 0.45);
    cairo_curve_to(cr, x - s * 0.9, y - s * 0.1, x - s * 0.45, y - s * 0.75, x, y - s * 0.25);
    cairo_curve_to(cr, x + s * 0.45, y - s * 0.75, x + s * 0.9, y - s * 0.1, x, y + s * 0.45);
    cairo_close_path(cr);
}

void dropPath(const Canvas& c, double x, double y, double s) {
    cairo_t* cr = c.cr();
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y - s * 0.55);
    cairo_curve_to(cr, x + s * 0.15, y - s * 0.25, x + s * 0.45, y, x + s * 0.42, y + s * 0.18);
    // Cairo's y axis points down, so going from 0 to pi sweeps through the bottom of the drop. The
    // curve before it ends at (x + 0.42s, y + 0.18s), exactly where the arc starts; if the two
    // differed, cairo_arc would join them with a straight line. With s = 100 the drop runs from 55
    // above y to 60 below it.
    cairo_arc(cr, x, y + s * 0.18, s * 0.42, 0, pi);
    cairo_curve_to(cr, x - s * 0.45, y, x - s * 0.15, y - s * 0.25, x, y - s * 0.55);
    cairo_close_path(cr);
}

}  // namespace

double noise(int seed, int index) {
    unsigned x = static_cast<unsigned>(seed) * 2654435761u ^ static_cast<unsigned>(index) * 40503u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return (x & 0xffffff) / static_cast<double>(0x1000000);
}

// Points to the first of kFrogColorCount entries in static storage, so the caller must not free it
// and has to take the length from that constant.
const FrogColor* frogColors() {
    return kFrogColors;
}

// Linear search with an exact, case-sensitive match. The reference is to the static table and
// stays valid after the call. An unknown name throws instead of falling back to some colour.
const FrogColor& frogColor(const std::string& name) {
    for (const auto& color : kFrogColors) {
        if (name == color.name) {
            return color;
        }
    }
    throw std::runtime_error("no frog colour \"" + name + "\"");
}

// The symbol is centred on (x, y) in a box of about s. The cases only build a path, and the single
// fillStroke after the switch paints it, so a new symbol needs no painting code of its own.
void drawSymbol(const Canvas& c, Symbol symbol, double x, double y, double s, const Color& fill,
                const Color& outline) {
    const double line = s * 0.12;
    switch (symbol) {
        case Symbol::Circle:
            c.circle(x, y, s * 0.38);
            break;
        case Symbol::Heart:
            heartPath(c, x, y, s * 0.95);
            break;
        case Symbol::Star:
            c.star(x, y, s * 0.5, s * 0.22, 5);
            break;
        case Symbol::Triangle:
            c.polygon(
                {{x, y - s * 0.46}, {x + s * 0.48, y + s * 0.38}, {x - s * 0.48, y + s * 0.38}});
            break;
        case Symbol::Square:
            c.roundedRect(x - s * 0.36, y - s * 0.36, s * 0.72, s * 0.72, s * 0.06);
            break;
        case Symbol::Drop:
            dropPath(c, x, y, s);
            break;
        case Symbol::Diamond:
            c.polygon({{x, y - s * 0.5}, {x + s * 0.38, y}, {x, y + s * 0.5}, {x - s * 0.38, y}});
            break;
        case Symbol::Cross: {
            // Here a is half the thickness of an arm and b its reach from the centre. With s = 100
            // the arms are 32 thick and 92 long from end to end. The twelve corners go round the
            // outline in order, so the bars form one shape with no line across the middle.
            const double a = s * 0.16;
            const double b = s * 0.46;
            c.polygon({{x - a, y - b},
                       {x + a, y - b},
                       {x + a, y - a},
                       {x + b, y - a},
                       {x + b, y + a},
                       {x + a, y + a},
                       {x + a, y + b},
                       {x - a, y + b},
                       {x - a, y + a},
                       {x - b, y + a},
                       {x - b, y - a},
                       {x - a, y - a}});
            break;
        }
        case Symbol::None:
            // Returns instead of breaking, because no path was built and the shared fillStroke
            // below must not run.
            return;
    }
    c.fillStroke(fill, outline, line);
}

// Here (x, y) is the midpoint between the eyes. The blink runs from 0 for wide open to 1 for shut
// and is clamped, so an animation may overshoot. The sockets are painted in the body colour, which
// makes them look like part of the head.
void drawFrogEyes(const Canvas& c, double x, double y, double size, const Color& body,
                  double blink) {
    const double r = size * 0.2;
    // The loop runs for side -1 and then 1, mirroring the left eye into the right. With size = 100
    // the centres lie 24 to either side and the radius is 20, which leaves a gap of 8 between the
    // sockets.
    for (int side = -1; side <= 1; side += 2) {
        const double ex = x + side * size * 0.24;
        c.circle(ex, y, r);
        c.fillStroke(body, kOutline, size * 0.035);
        const double open = 1 - std::clamp(blink, 0.0, 1.0);
        // The eyeball and the lid line below overlap in range: only the eyeball shows from 0.95
        // up, only the lid at 0.05 or less, and both in between. For size = 100 and blink = 0.5,
        // open is 0.5 and the white is 14.4 by 7.2 in radius, half its full height.
        if (open > 0.05) {
            c.ellipse(ex, y, r * 0.72, r * 0.72 * open);
            c.fill(colors::white);
            c.ellipse(ex + side * r * 0.12, y + r * 0.05, r * 0.36, r * 0.4 * open);
            c.fill(kOutline);
            // The pupil moves outward with side, but the glint is shifted left by 0.12r in both
            // eyes, so that the light seems to come from one direction.
            c.circle(ex + side * r * 0.02 - r * 0.12, y - r * 0.2 * open, r * 0.12);
            c.fill(colors::white);
        }
        if (open < 0.95) {
            cairo_t* cr = c.cr();
            cairo_move_to(cr, ex - r * 0.7, y + r * 0.1 * open);
            // The middle of the lid sags most when the eye is shut: the control points lie 0.4r
            // below y at open = 0 and rise to y as open nears 1.
            cairo_curve_to(cr, ex - r * 0.3, y + r * (0.4 - 0.4 * open), ex + r * 0.3,
                           y + r * (0.4 - 0.4 * open), ex + r * 0.7, y + r * 0.1 * open);
            c.stroke(kOutline, size * 0.035);
        }
    }
}

// Paints from back to front around (x, y), with all parts measured in w. The body overlaps the
// back feet, the belly lies on the body, and the symbol and the eyes go on last. Moving a block
// changes what hides what.
void drawFrog(const Canvas& c, double x, double y, double size, const FrogLook& look) {
    const double squash = std::clamp(look.squash, -1.0, 1.0);
    // A positive squash makes the frog wide and low, a negative one tall and thin. At 1 the scales
    // are 1.15 and 0.8, at -1 they are 0.85 and 1.2. The clamp keeps both well above zero whatever
    // the caller passes.
    const double sx = 1 + squash * 0.15;
    const double sy = 1 - squash * 0.2;
    cairo_t* cr = c.cr();
    c.save();
    // The calls must keep this order. Scaling last makes the squash act along the frog's own axes,
    // and the lean then turns the squashed figure about (x, y). The shadow is drawn under the same
    // transform, so it tilts and stretches with the frog.
    c.translate(x, y);
    c.rotate(look.lean);
    c.scaleBy(sx, sy);
    const double w = size;
    const Color dark = look.body.shade(-0.25);
    // shadow
    c.ellipse(0, w * 0.4, w * 0.42, w * 0.07);
    c.fill(colors::black.withAlpha(0.18));
    // back feet
    for (int side = -1; side <= 1; side += 2) {
        c.ellipse(side * w * 0.33, w * 0.3, w * 0.17, w * 0.09);
        c.fillStroke(dark, kOutline, w * 0.03);
    }
    // body
    c.ellipse(0, w * 0.08, w * 0.42, w * 0.32);
    // The trailing true keeps the path after the fill, so the stroke on the next line can outline
    // the same ellipse. The gradient's centre sits up and to the left to give the body a lit side.
    c.fillRadial(look.body.shade(0.25), look.body, -w * 0.1, -w * 0.05, w * 0.5, true);
    c.stroke(kOutline, w * 0.035);
    // belly
    c.ellipse(0, w * 0.17, w * 0.26, w * 0.18);
    c.fill(look.body.shade(0.55));
    // front feet
    for (int side = -1; side <= 1; side += 2) {
        c.ellipse(side * w * 0.16, w * 0.36, w * 0.1, w * 0.055);
        c.fillStroke(look.body.shade(0.1), kOutline, w * 0.028);
    }
    // mouth
    const double mouth = std::clamp(look.mouth, 0.0, 1.0);
    // Below this threshold the opening would be a mere slit, so a smile line is drawn instead. At
    // mouth = 1 the opening runs from -0.11w to 0.15w and the tongue from 0.06w to 0.14w, so the
    // tongue stays inside it.
    if (mouth > 0.05) {
        c.ellipse(0, w * 0.02, w * 0.2, w * 0.02 + w * 0.11 * mouth);
        c.fillStroke(Color::hex(0x8e1f2f), kOutline, w * 0.03);
        c.ellipse(0, w * 0.04 + w * 0.06 * mouth, w * 0.1, w * 0.04 * mouth);
        c.fill(Color::hex(0xf06292));
    } else {
        cairo_move_to(cr, -w * 0.2, -w * 0.02);
        cairo_curve_to(cr, -w * 0.1, w * 0.07, w * 0.1, w * 0.07, w * 0.2, -w * 0.02);
        c.stroke(kOutline, w * 0.032);
    }
    if (look.cheeks) {
        for (int side = -1; side <= 1; side += 2) {
            c.ellipse(side * w * 0.27, w * 0.03, w * 0.055, w * 0.035);
            c.fill(Color::hex(0xff8a80, 0.6));
        }
    }
    drawSymbol(c, look.symbol, 0, w * 0.19, w * 0.27, colors::white, kOutline);
    drawFrogEyes(c, 0, -w * 0.2, w, look.body, look.blink);
    c.restore();
}

// Fills the canvas with a disc centred on it; the caller draws an icon on top. The darker disc
// goes first and sits lower, so a rim shows under the face. On a 100 by 100 canvas r is 50: the
// dark disc ends at y = 100, the face with its outline at 96.5, and 3.5 units of rim remain
// visible.
void drawRoundButton(const Canvas& c, const Color& color) {
    const double r = std::min(c.width(), c.height()) / 2;
    const double x = c.width() / 2;
    const double y = c.height() / 2;
    c.circle(x, y + r * 0.06, r * 0.94);
    c.fill(color.shade(-0.45));
    c.circle(x, y, r * 0.9);
    c.fillVertical(color.shade(0.3), color.shade(-0.1), y - r, y + r, true);
    c.stroke(color.shade(-0.5), r * 0.06);
    c.ellipse(x, y - r * 0.45, r * 0.55, r * 0.25);
    c.fill(colors::white.withAlpha(0.3));
}

// Builds the same raised look from rounded bars. With h = 100 the dark base runs from 10 to 95 and
// the face from 5 to 89, its outline reaching 91.5, which leaves a lip of 3.5 at the bottom.
void drawPillButton(const Canvas& c, const Color& color) {
    const double w = c.width();
    const double h = c.height();
    const double line = h * 0.05;
    c.roundedRect(line, line * 2, w - 2 * line, h - 3 * line, h * 0.4);
    c.fill(color.shade(-0.45));
    c.roundedRect(line, line, w - 2 * line, h - 3.2 * line, h * 0.4);
    c.fillVertical(color.shade(0.3), color.shade(-0.1), 0, h, true);
    c.stroke(color.shade(-0.5), line);
    // The gloss is w - 0.6h wide, so the canvas must be wider than 0.6 of its height for the strip
    // to exist. Its corner radius is half its own height, which gives it round ends.
    c.roundedRect(h * 0.3, h * 0.14, w - h * 0.6, h * 0.22, h * 0.11);
    c.fill(colors::white.withAlpha(0.3));
}

void drawGem(const Canvas& c, double x, double y, double s) {
    const Color base = colors::gem;
    c.polygon({{x - s * 0.45, y - s * 0.12},
               {x - s * 0.25, y - s * 0.38},
               {x + s * 0.25, y - s * 0.38},
               {x + s * 0.45, y - s * 0.12},
               {x, y + s * 0.45}});
    // The whole gem is filled and outlined first, and the facets are then laid over it without
    // outlines. The darker lower facet shares two edges with the gem and covers the inner half of
    // the outline there. What no facet covers keeps the base colour.
    c.fillStroke(base, kOutline, s * 0.05);
    c.polygon({{x - s * 0.45, y - s * 0.12}, {x + s * 0.45, y - s * 0.12}, {x, y + s * 0.45}});
    c.fill(base.shade(-0.2));
    c.polygon({{x - s * 0.18, y - s * 0.12}, {x + s * 0.18, y - s * 0.12}, {x, y + s * 0.45}});
    c.fill(base.shade(0.1));
    c.polygon({{x - s * 0.25, y - s * 0.38},
               {x - s * 0.05, y - s * 0.38},
               {x - s * 0.18, y - s * 0.12},
               {x - s * 0.4, y - s * 0.12}});
    c.fill(colors::white.withAlpha(0.55));
}

void drawCake(const Canvas& c, double x, double y, double s) {
    const Color sponge = Color::hex(0xf3c07b);
    const Color cream = Color::hex(0xfff0f5);
    // The sponge and its filling come before the cream, whose drips must hang over the sponge's
    // top edge.
    c.roundedRect(x - s * 0.42, y - s * 0.05, s * 0.84, s * 0.4, s * 0.06);
    c.fillStroke(sponge, kOutline, s * 0.045);
    c.roundedRect(x - s * 0.42, y + s * 0.1, s * 0.84, s * 0.07, s * 0.02);
    c.fill(Color::hex(0xe57373));
    cairo_t* cr = c.cr();
    cairo_move_to(cr, x - s * 0.46, y - s * 0.02);
    // Seven points make the lower edge of the cream: even i hangs down to 0.06s and odd i pulls up
    // to -0.02s, giving four drips with one at either end. The last point, i = 6, lands on x +
    // 0.46s, directly below the next point of the outline, so the right side is vertical.
    for (int i = 0; i <= 6; ++i) {
        const double px = x - s * 0.46 + i * s * 0.92 / 6;
        cairo_line_to(cr, px, y + (i % 2 == 0 ? s * 0.06 : -s * 0.02));
    }
    cairo_line_to(cr, x + s * 0.46, y - s * 0.16);
    cairo_curve_to(cr, x + s * 0.3, y - s * 0.28, x - s * 0.3, y - s * 0.28, x - s * 0.46,
                   y - s * 0.16);
    cairo_close_path(cr);
    c.fillStroke(cream, kOutline, s * 0.045);
    // The cherry reaches down to y - 0.2s while the cream's crown rises to about y - 0.25s, so the
    // two overlap and the cherry appears to sit in the cream.
    c.circle(x, y - s * 0.3, s * 0.1);
    c.fillStroke(colors::red, kOutline, s * 0.04);
}

void drawClockFace(const Canvas& c, double x, double y, double r) {
    c.circle(x, y, r);
    c.fillStroke(colors::cream, kOutline, r * 0.12);
    // The ticks are 30 degrees apart and start on the right, at angle 0. They are all alike, so
    // the starting point makes no visible difference.
    for (int i = 0; i < 12; ++i) {
        const double a = i * pi / 6;
        cairo_move_to(c.cr(), x + std::cos(a) * r * 0.72, y + std::sin(a) * r * 0.72);
        cairo_line_to(c.cr(), x + std::cos(a) * r * 0.85, y + std::sin(a) * r * 0.85);
        c.stroke(kOutline, r * 0.07);
    }
    cairo_move_to(c.cr(), x, y);
    cairo_line_to(c.cr(), x, y - r * 0.6);
    // Returning to the centre starts a second line. Without it the short hand would be drawn from
    // the tip of the long one. The hands are fixed and show no particular time from the caller.
    cairo_move_to(c.cr(), x, y);
    cairo_line_to(c.cr(), x + r * 0.4, y + r * 0.1);
    c.stroke(kOutline, r * 0.12);
}

// The three puffs and the flat base form one path filled once, so a translucent colour does not
// build up where they overlap. There is no outline; a caller who wants one puts a larger, darker
// cloud underneath, as Icon::Cloud does.
void drawCloud(const Canvas& c, double x, double y, double w, const Color& color) {
    c.circle(x - w * 0.25, y + w * 0.05, w * 0.2);
    c.circle(x, y - w * 0.08, w * 0.26);
    c.circle(x + w * 0.26, y + w * 0.04, w * 0.19);
    c.roundedRect(x - w * 0.45, y, w * 0.9, w * 0.22, w * 0.11);
    c.fill(color);
}

void drawStarShape(const Canvas& c, double x, double y, double r, const Color& color) {
    c.star(x, y, r, r * 0.45, 5);
    c.fillStroke(color, kOutline, r * 0.1);
    // A smaller translucent star, shifted up and to the left, serves as the highlight.
    c.star(x - r * 0.1, y - r * 0.1, r * 0.4, r * 0.18, 5);
    c.fill(colors::white.withAlpha(0.45));
}

// Kinds count from 1. Shapes repeat after 5 and colours after 7, so the pairings repeat only after
// 35 kinds. Kind 8, for example, takes palette entry 0, stripe entry 3 and shape 2, the gum drop.
void drawCandy(const Canvas& c, double x, double y, double s, int kind) {
    static const Color palette[] = {
        Color::hex(0xff5c8a), Color::hex(0x4fc3f7), Color::hex(0xffd54f), Color::hex(0x81c784),
        Color::hex(0xba68c8), Color::hex(0xff8a65), Color::hex(0x4db6ac)};
    // Adding 49, a multiple of 7, leaves the result for positive kinds unchanged. The stripe below
    // is three entries further round the palette, so it never starts from the same entry as the
    // main colour.
    const Color color = palette[(kind - 1 + 7 * 7) % 7];
    const Color stripe = palette[(kind + 2) % 7].shade(0.3);
    switch ((kind - 1) % 5) {
        case 0: {  // wrapped sweet
            // The twisted ends come first so that the body hides their inner points, which lie at
            // 0.22s while the body reaches 0.27s.
            for (int side = -1; side <= 1; side += 2) {
                c.polygon({{x + side * s * 0.22, y},
                           {x + side * s * 0.48, y - s * 0.2},
                           {x + side * s * 0.48, y + s * 0.2}});
                c.fillStroke(color.shade(-0.15), kOutline, s * 0.04);
            }
            c.ellipse(x, y, s * 0.27, s * 0.22);
            c.fillStroke(color, kOutline, s * 0.045);
            c.ellipse(x, y, s * 0.08, s * 0.2);
            c.fill(stripe);
            break;
        }
        case 1: {  // lollipop
            // The stick starts inside the candy's area and is painted first, so the disc covers
            // its upper end and no joint shows.
            cairo_move_to(c.cr(), x, y + s * 0.1);
            cairo_line_to(c.cr(), x, y + s * 0.48);
            c.stroke(colors::cream.shade(-0.1), s * 0.08);
            c.circle(x, y - s * 0.1, s * 0.32);
            c.fillStroke(color, kOutline, s * 0.045);
            for (int i = 1; i <= 3; ++i) {
                cairo_new_sub_path(c.cr());
                // Each arc turns three quarters of a circle and leaves the upper right open. The
                // radii 0.08s, 0.16s and 0.24s stay within the disc's 0.32s.
                cairo_arc(c.cr(), x, y - s * 0.1, s * 0.08 * i, 0, pi * 1.5);
                c.stroke(stripe, s * 0.045);
            }
            break;
        }
        case 2: {  // gum drop
            cairo_t* cr = c.cr();
            cairo_move_to(cr, x - s * 0.36, y + s * 0.3);
            cairo_curve_to(cr, x - s * 0.4, y - s * 0.45, x + s * 0.4, y - s * 0.45, x + s * 0.36,
                           y + s * 0.3);
            cairo_close_path(cr);
            c.fillStroke(color, kOutline, s * 0.045);
            for (int i = 0; i < 5; ++i) {
                // The sugar grains use indices 0 to 4 for x and 9 to 13 for y, so the two
                // coordinates do not draw on the same values. Seeding with kind gives a particular
                // sweet the same grains each time.
                c.circle(x - s * 0.2 + noise(kind, i) * s * 0.4,
                         y - s * 0.1 + noise(kind, i + 9) * s * 0.3, s * 0.035);
                c.fill(colors::white.withAlpha(0.8));
            }
            break;
        }
        case 3: {  // round striped mint
            c.circle(x, y, s * 0.38);
            c.fillStroke(colors::white, kOutline, s * 0.045);
            for (int i = 0; i < 6; ++i) {
                // Each wedge starts at the centre and spans 30 degrees out of every 60, so colour
                // and white alternate evenly round the disc.
                cairo_move_to(c.cr(), x, y);
                cairo_arc(c.cr(), x, y, s * 0.36, i * pi / 3, i * pi / 3 + pi / 6);
                cairo_close_path(c.cr());
                c.fill(color);
            }
            // The outline is stroked again because the wedges reach 0.36s and cover a little of
            // its inner edge.
            c.circle(x, y, s * 0.38);
            c.stroke(kOutline, s * 0.045);
            break;
        }
        default: {  // heart-shaped chocolate
            heartPath(c, x, y + s * 0.05, s * 0.85);
            c.fillStroke(color, kOutline, s * 0.045);
            heartPath(c, x - s * 0.06, y - s * 0.02, s * 0.35);
            c.fill(colors::white.withAlpha(0.4));
        }
    }
}

// Picks the picture by exact name; some alternative spellings are accepted and must stay as long
// as callers use them. A name that matches nothing is not an error: it reaches the general shape
// at the end and comes out as a red round fruit.
void drawFruit(const Canvas& c, const std::string& fruit, double x, double y, double s) {
    const double line = s * 0.045;
    // Draws a leaf that turns about its stalk end. The ellipse is centred 0.1s along its own axis,
    // so (lx, ly) is close to where the leaf joins the fruit. A negative angle lifts the tip,
    // because y points down. It captures by reference, so it may only be used within this call.
    auto leaf = [&](double lx, double ly, double angle) {
        c.save();
        c.translate(lx, ly);
        c.rotate(angle);
        c.ellipse(s * 0.1, 0, s * 0.12, s * 0.05);
        c.fillStroke(Color::hex(0x43a047), kOutline, line * 0.8);
        c.restore();
    };
    if (fruit == "grapes" || fruit == "raspberries" || fruit == "blueberry") {
        const Color color = fruit == "grapes"        ? Color::hex(0x8e44ad)
                            : fruit == "raspberries" ? Color::hex(0xe91e63)
                                                     : Color::hex(0x3949ab);
        const double r = fruit == "blueberry" ? s * 0.3 : s * 0.12;
        // The blueberry is one large berry with a small crown, not a bunch, and returns before the
        // rows and the leaf.
        if (fruit == "blueberry") {
            c.circle(x, y, r);
            c.fillStroke(color, kOutline, line);
            c.star(x, y - r * 0.6, r * 0.3, r * 0.12, 5);
            c.fill(color.shade(-0.4));
            c.circle(x - r * 0.35, y - r * 0.1, r * 0.18);
            c.fill(colors::white.withAlpha(0.4));
            return;
        }
        const int rows[] = {3, 3, 2, 1};
        for (int row = 0; row < 4; ++row) {
            for (int i = 0; i < rows[row]; ++i) {
                // Subtracting half of the row's span centres it on x. The division must be by 2.0:
                // in whole numbers a row of two would give 0 and slip to the right. With s = 100,
                // r is 12, a row of three lies at -20.4, 0 and 20.4 and a row of two at -10.2 and
                // 10.2. Later rows overlap the ones above.
                const double px = x + (i - (rows[row] - 1) / 2.0) * r * 1.7;
                const double py = y - s * 0.18 + row * r * 1.5;
                c.circle(px, py, r);
                c.fillStroke(color, kOutline, line * 0.8);
                c.circle(px - r * 0.3, py - r * 0.3, r * 0.25);
                c.fill(colors::white.withAlpha(0.4));
            }
        }
        leaf(x, y - s * 0.34, -0.5);
        return;
    }
    if (fruit == "banana") {
        cairo_t* cr = c.cr();
        // Two curves share their end points: the first makes the deep lower edge, the second
        // returns along a shallower one, and the space between them is the crescent.
        cairo_move_to(cr, x - s * 0.4, y - s * 0.2);
        cairo_curve_to(cr, x - s * 0.3, y + s * 0.4, x + s * 0.3, y + s * 0.4, x + s * 0.42,
                       y - s * 0.25);
        cairo_curve_to(cr, x + s * 0.2, y + s * 0.1, x - s * 0.2, y + s * 0.1, x - s * 0.4,
                       y - s * 0.2);
        cairo_close_path(cr);
        c.fillStroke(Color::hex(0xffe135), kOutline, line);
        return;
    }
    if (fruit == "strawberrie" || fruit == "strawberry") {
        cairo_t* cr = c.cr();
        cairo_move_to(cr, x, y + s * 0.42);
        cairo_curve_to(cr, x - s * 0.5, y + s * 0.05, x - s * 0.4, y - s * 0.32, x, y - s * 0.25);
        cairo_curve_to(cr, x + s * 0.4, y - s * 0.32, x + s * 0.5, y + s * 0.05, x, y + s * 0.42);
        cairo_close_path(cr);
        c.fillStroke(Color::hex(0xe53935), kOutline, line);
        for (int i = 0; i < 9; ++i) {
            // The remainder of i by 3 picks the column and the quotient the row, giving a three by
            // three grid of seeds. Columns lie at -0.2s, 0 and 0.2s, rows at -0.08s, 0.06s and
            // 0.2s.
            c.ellipse(x - s * 0.2 + (i % 3) * s * 0.2, y - s * 0.08 + (i / 3) * s * 0.14, s * 0.02,
                      s * 0.035);
            c.fill(Color::hex(0xffeb3b));
        }
        c.star(x, y - s * 0.28, s * 0.18, s * 0.07, 5);
        c.fillStroke(Color::hex(0x43a047), kOutline, line * 0.7);
        return;
    }
    // These defaults already describe the apple, and they also serve names that match nothing
    // below. The other branches change just what differs, so an orange keeps the default radii.
    Color color = Color::hex(0xe53935);
    double rx = s * 0.36;
    double ry = s * 0.34;
    if (fruit == "lemon") {
        color = Color::hex(0xfff176);
        rx = s * 0.42;
        ry = s * 0.3;
    } else if (fruit == "orange") {
        color = Color::hex(0xfb8c00);
    } else if (fruit == "plum") {
        color = Color::hex(0x7b1fa2);
        rx = s * 0.32;
        ry = s * 0.36;
    } else if (fruit == "apple" || fruit == "aple") {
        color = Color::hex(0xe53935);
    }
    c.ellipse(x, y + s * 0.04, rx, ry);
    c.fillStroke(color, kOutline, line);
    c.ellipse(x - rx * 0.35, y - ry * 0.25, rx * 0.25, ry * 0.2);
    c.fill(colors::white.withAlpha(0.4));
    if (fruit == "orange") {
        for (int i = 0; i < 6; ++i) {
            // Fixed seeds, 3 for x and 5 for y, put the pores in the same places on each drawing.
            // They stay within half of rx sideways and between -0.4 and 0.6 of ry vertically.
            c.circle(x + (noise(3, i) - 0.5) * rx, y + (noise(5, i) - 0.4) * ry, s * 0.015);
            c.fill(color.shade(-0.25));
        }
    }
    // The stem begins 0.02s below the top of the body, so that no gap shows between them whatever
    // ry the fruit uses.
    cairo_move_to(c.cr(), x, y - ry + s * 0.06);
    cairo_line_to(c.cr(), x + s * 0.03, y - ry - s * 0.08);
    c.stroke(Color::hex(0x6d4c41), line * 1.2);
    leaf(x + s * 0.03, y - ry - s * 0.04, -0.4);
}

// The kind must be 1 or more, since it is reduced by one and used as an index. With 6 colours and
// 11 shapes the pairings repeat after 66 kinds. Kind 15 gives colour entry 2 and shape 3: a yellow
// block with the letter P. Some shapes, such as the duck and the teddy, ignore the colour.
void drawToy(const Canvas& c, int kind, double x, double y, double s) {
    static const Color palette[] = {Color::hex(0xe53935), Color::hex(0x1e88e5),
                                    Color::hex(0xfdd835), Color::hex(0x43a047),
                                    Color::hex(0x8e24aa), Color::hex(0xfb8c00)};
    const Color color = palette[(kind - 1) % 6];
    const double line = s * 0.045;
    switch ((kind - 1) % 11) {
        case 0:  // ball
            c.circle(x, y, s * 0.38);
            c.fillStroke(color, kOutline, line);
            c.ellipse(x, y, s * 0.38, s * 0.12);
            c.fill(colors::white);
            // The white band is as wide as the ball and paints over the outline at both ends, so
            // the circle is stroked again.
            c.circle(x, y, s * 0.38);
            c.stroke(kOutline, line);
            break;
        case 1:  // duck
            c.ellipse(x, y + s * 0.12, s * 0.36, s * 0.22);
            c.fillStroke(Color::hex(0xfdd835), kOutline, line);
            c.circle(x - s * 0.12, y - s * 0.16, s * 0.17);
            c.fillStroke(Color::hex(0xfdd835), kOutline, line);
            c.polygon({{x - s * 0.28, y - s * 0.18},
                       {x - s * 0.44, y - s * 0.12},
                       {x - s * 0.28, y - s * 0.08}});
            c.fillStroke(Color::hex(0xfb8c00), kOutline, line * 0.7);
            c.circle(x - s * 0.15, y - s * 0.2, s * 0.03);
            c.fill(kOutline);
            break;
        case 2:  // teddy
            // The ears are painted before the head, which then covers their lower parts.
            for (int side = -1; side <= 1; side += 2) {
                c.circle(x + side * s * 0.22, y - s * 0.3, s * 0.1);
                c.fillStroke(Color::hex(0xa1887f), kOutline, line);
            }
            c.circle(x, y - s * 0.12, s * 0.22);
            c.fillStroke(Color::hex(0xa1887f), kOutline, line);
            c.ellipse(x, y + s * 0.25, s * 0.22, s * 0.18);
            c.fillStroke(Color::hex(0xa1887f), kOutline, line);
            c.circle(x - s * 0.08, y - s * 0.15, s * 0.03);
            c.circle(x + s * 0.08, y - s * 0.15, s * 0.03);
            c.circle(x, y - s * 0.06, s * 0.04);
            c.fill(kOutline);
            break;
        case 3:  // block with a letter
            c.roundedRect(x - s * 0.34, y - s * 0.34, s * 0.68, s * 0.68, s * 0.06);
            c.fillStroke(color, kOutline, line);
            // The letter follows kind itself, not the shape number, so successive blocks differ:
            // kinds 4, 15 and 26 show E, P and A.
            c.text(std::string(1, static_cast<char>('A' + kind % 26)), x, y, s * 0.45,
                   colors::white, &kOutline, line);
            break;
        case 4:  // car
            c.roundedRect(x - s * 0.4, y - s * 0.08, s * 0.8, s * 0.24, s * 0.06);
            c.fillStroke(color, kOutline, line);
            c.roundedRect(x - s * 0.22, y - s * 0.28, s * 0.42, s * 0.22, s * 0.06);
            c.fillStroke(color.shade(0.2), kOutline, line);
            for (int side = -1; side <= 1; side += 2) {
                c.circle(x + side * s * 0.24, y + s * 0.2, s * 0.1);
                c.fillStroke(Color::hex(0x424242), kOutline, line);
            }
            break;
        case 5:  // top
            c.polygon(
                {{x - s * 0.38, y - s * 0.05}, {x + s * 0.38, y - s * 0.05}, {x, y + s * 0.4}});
            c.fillStroke(color, kOutline, line);
            // The lighter ellipse lies over the flat edge of the triangle and turns it into a
            // round rim seen from slightly above.
            c.ellipse(x, y - s * 0.05, s * 0.38, s * 0.12);
            c.fillStroke(color.shade(0.3), kOutline, line);
            cairo_move_to(c.cr(), x, y - s * 0.15);
            cairo_line_to(c.cr(), x, y - s * 0.4);
            c.stroke(kOutline, line * 1.5);
            break;
        case 6:  // rocket
            c.ellipse(x, y, s * 0.16, s * 0.38);
            c.fillStroke(colors::white, kOutline, line);
            c.circle(x, y - s * 0.08, s * 0.08);
            c.fillStroke(Color::hex(0x4fc3f7), kOutline, line * 0.7);
            for (int side = -1; side <= 1; side += 2) {
                c.polygon({{x + side * s * 0.14, y + s * 0.12},
                           {x + side * s * 0.3, y + s * 0.36},
                           {x + side * s * 0.12, y + s * 0.3}});
                c.fillStroke(color, kOutline, line * 0.7);
            }
            break;
        case 7:  // drum
            c.roundedRect(x - s * 0.34, y - s * 0.18, s * 0.68, s * 0.4, s * 0.05);
            c.fillStroke(color, kOutline, line);
            c.ellipse(x, y - s * 0.18, s * 0.34, s * 0.1);
            c.fillStroke(colors::cream, kOutline, line);
            for (int i = 0; i < 4; ++i) {
                cairo_move_to(c.cr(), x - s * 0.34 + i * s * 0.227, y - s * 0.1);
                cairo_line_to(c.cr(), x - s * 0.22 + i * s * 0.227, y + s * 0.2);
                c.stroke(colors::gold, line);
            }
            break;
        case 8:  // kite
            c.polygon({{x, y - s * 0.42},
                       {x + s * 0.3, y - s * 0.05},
                       {x, y + s * 0.3},
                       {x - s * 0.3, y - s * 0.05}});
            c.fillStroke(color, kOutline, line);
            cairo_move_to(c.cr(), x, y + s * 0.3);
            cairo_curve_to(c.cr(), x + s * 0.1, y + s * 0.38, x - s * 0.1, y + s * 0.42,
                           x + s * 0.05, y + s * 0.48);
            c.stroke(kOutline, line * 0.8);
            break;
        case 9:  // boat
            c.polygon({{x - s * 0.4, y + s * 0.1},
                       {x + s * 0.4, y + s * 0.1},
                       {x + s * 0.26, y + s * 0.32},
                       {x - s * 0.26, y + s * 0.32}});
            c.fillStroke(color, kOutline, line);
            c.polygon({{x, y - s * 0.4}, {x + s * 0.28, y + s * 0.05}, {x, y + s * 0.05}});
            c.fillStroke(colors::white, kOutline, line);
            break;
        default:  // yo-yo
            c.circle(x, y + s * 0.08, s * 0.3);
            c.fillStroke(color, kOutline, line);
            c.circle(x, y + s * 0.08, s * 0.1);
            c.fillStroke(color.shade(0.4), kOutline, line);
            // The string starts at the top edge of the hub, y - 0.02s, and runs up out of the toy.
            cairo_move_to(c.cr(), x, y - s * 0.02);
            cairo_line_to(c.cr(), x, y - s * 0.45);
            c.stroke(kOutline, line * 0.7);
    }
}

// The opacity of each part is multiplied by alpha, so the bubble fades as a whole and keeps its
// contrast. At alpha = 1 the fill goes from 0.15 in the middle to 0.55 at the rim, which leaves
// the centre nearly clear.
void drawBubble(const Canvas& c, double x, double y, double r, double alpha) {
    c.circle(x, y, r);
    c.fillRadial(Color::hex(0xe1f5fe, 0.15 * alpha), Color::hex(0x81d4fa, 0.55 * alpha), x, y, r,
                 true);
    c.stroke(colors::white.withAlpha(0.85 * alpha), r * 0.07);
    c.ellipse(x - r * 0.35, y - r * 0.4, r * 0.25, r * 0.14);
    c.fill(colors::white.withAlpha(0.8 * alpha));
}

// One frame of an effect centred on the canvas, with progress going from 0 to 1. For r = 100 and
// progress = 0.5 the ring has radius 55 and width 6.5, the stars stand 57.5 from the centre with
// size 9.1, and the fade is 0.8.
void drawBurst(const Canvas& c, double progress, const Color& color, int rays) {
    const double x = c.width() / 2;
    const double y = c.height() / 2;
    const double r = std::min(x, y);
    // Effects end faint rather than empty, so that no frame is blank.
    const double fade = 1 - 0.8 * progress * progress;
    c.circle(x, y, r * (0.2 + 0.7 * progress));
    // The added 0.5 keeps the ring visible at progress = 1, when the rest of the width has shrunk
    // to zero.
    c.stroke(color.withAlpha(fade), r * 0.12 * (1 - progress) + 0.5);
    // With no rays the body does not run, so the division by rays is never reached with zero.
    for (int i = 0; i < rays; ++i) {
        const double a = i * 2 * pi / rays + 0.3;
        const double d = r * (0.25 + 0.65 * progress);
        const double size = r * 0.14 * (1 - progress * 0.7);
        c.star(x + std::cos(a) * d, y + std::sin(a) * d, size, size * 0.45, 4);
        c.fill(color.shade(0.3).withAlpha(fade));
    }
    // The flash shrinks twice as fast as the effect advances and would have a negative radius
    // beyond 0.5. Stopping at 0.4 leaves it at 0.07r when it disappears.
    if (progress < 0.4) {
        c.circle(x, y, r * 0.35 * (1 - progress * 2));
        c.fill(colors::white.withAlpha(0.8));
    }
}

// One frame of a splash, centred on the canvas. The progress must not be negative because of the
// square root, which makes the blob spread fast at first: it grows from 0.3r to 0.65r and is
// halfway there, at 0.475r, when progress is 0.25.
void drawSplash(const Canvas& c, double progress, const Color& color) {
    const double x = c.width() / 2;
    const double y = c.height() / 2;
    const double r = std::min(x, y);
    const double fade = 1 - progress * 0.8;
    const double blob = r * (0.3 + 0.35 * std::sqrt(progress));
    c.circle(x, y, blob);
    c.fill(color.withAlpha(fade));
    for (int i = 0; i < 9; ++i) {
        // The noise depends only on the drop's number, not on progress. A drop therefore keeps its
        // direction, relative distance and relative size from frame to frame; with fresh random
        // values the drops would jump about. Separate seeds keep the three properties independent
        // of one another.
        const double a = i * 2 * pi / 9 + noise(7, i);
        const double d = r * (0.3 + 0.6 * progress) * (0.7 + 0.3 * noise(11, i));
        c.circle(x + std::cos(a) * d, y + std::sin(a) * d,
                 r * (0.14 - 0.08 * progress) * (0.6 + noise(13, i)));
        c.fill(color.withAlpha(fade));
    }
    c.circle(x - blob * 0.3, y - blob * 0.3, blob * 0.25);
    c.fill(colors::white.withAlpha(0.35 * fade));
}

// Fills everything from a wavy line down to the bottom of the canvas; y is the mean height of that
// line. The path starts and ends in the bottom corners so that it closes along the lower edge.
void drawWaves(const Canvas& c, double phase, double y, double amplitude, const Color& color) {
    cairo_t* cr = c.cr();
    const double w = c.width();
    cairo_move_to(cr, 0, c.height());
    for (int i = 0; i <= 48; ++i) {
        const double px = w * i / 48.0;
        // Six pi across the width makes three full waves, so the line has the same height at both
        // sides. A phase that grows by 2 pi returns to the same picture, which allows a seamless
        // loop, and a growing phase moves the crests to the left.
        cairo_line_to(cr, px, y + std::sin(px / w * 6 * pi + phase) * amplitude);
    }
    cairo_line_to(cr, w, c.height());
    cairo_close_path(cr);
    c.fill(color);
}

// Stays within the given box apart from half the outline's width. The dark base reaches y + h and
// the face stops 0.4r above it. For a 100 by 100 panel r is 10, so 4 units of base lie below the
// face and the outline covers 1.25 of them.
void drawPanel(const Canvas& c, double x, double y, double w, double h, const Color& color) {
    const double r = std::min(w, h) * 0.1;
    c.roundedRect(x, y + r * 0.3, w, h - r * 0.3, r);
    c.fill(color.shade(-0.5));
    c.roundedRect(x, y, w, h - r * 0.4, r);
    c.fillVertical(color.shade(0.15), color.shade(-0.1), y, y + h, true);
    c.stroke(color.shade(-0.55), std::min(w, h) * 0.025);
    // The inner line is 1.8r shorter than the box, not 1.2r like its width, because the face
    // itself ends 0.4r early and the gap at the bottom should not look cramped.
    c.roundedRect(x + r * 0.6, y + r * 0.6, w - r * 1.2, h - r * 1.8, r * 0.7);
    c.stroke(color.shade(0.35).withAlpha(0.6), std::min(w, h) * 0.015);
}

// The origin is the scaling centre, not the fingertip, which lies 0.45s above it. With s = 100 a
// full press of 1 brings the tip from 45 to 41.4 above (x, y), so a caller aiming at a target must
// place the hand below it.
void drawHand(const Canvas& c, double x, double y, double s, double press) {
    const Color skin = Color::hex(0xffd7b5);
    c.save();
    c.translate(x, y);
    c.scaleBy(1 - press * 0.08, 1 - press * 0.08);
    c.roundedRect(-s * 0.1, -s * 0.45, s * 0.2, s * 0.5, s * 0.1);  // finger
    c.fillStroke(skin, kOutline, s * 0.04);
    // The palm covers the base of the pointing finger, the three folded fingers lie over the
    // palm's top edge, and the cuff hides its lower end. The folded fingers end at 0.28s, flush
    // with the palm's right side.
    c.roundedRect(-s * 0.28, -s * 0.05, s * 0.56, s * 0.42, s * 0.16);  // palm
    c.fillStroke(skin, kOutline, s * 0.04);
    for (int i = 0; i < 3; ++i) {
        c.roundedRect(-s * 0.02 + i * s * 0.1, -s * 0.12, s * 0.1, s * 0.2, s * 0.05);
        c.fillStroke(skin, kOutline, s * 0.03);
    }
    c.roundedRect(-s * 0.26, s * 0.33, s * 0.52, s * 0.14, s * 0.04);  // cuff
    c.fillStroke(colors::buttonBlue, kOutline, s * 0.04);
    c.restore();
}

void drawRibbon(const Canvas& c, double x, double y, double w, double h, const Color& color) {
    for (int side = -1; side <= 1; side += 2) {
        // This is the left or right edge of the box. The tails start 0.12w inside it and their
        // tips reach 0.02w beyond it, so leave that margin where the tips have to show. The middle
        // corner, pulled back to 0.04w inside, cuts the notch.
        const double ex = x + w / 2 + side * w * 0.5;
        c.polygon({{ex - side * w * 0.12, y + h * 0.2},
                   {ex + side * w * 0.02, y + h * 0.2},
                   {ex - side * w * 0.04, y + h * 0.6},
                   {ex + side * w * 0.02, y + h},
                   {ex - side * w * 0.12, y + h}});
        c.fillStroke(color.shade(-0.25), kOutline, h * 0.04);
    }
    // The band is painted over the tails and overlaps their inner ends by 0.04w. It is only 0.8h
    // high, so the tails hang 0.2h below it.
    c.roundedRect(x + w * 0.08, y, w * 0.84, h * 0.8, h * 0.12);
    c.fillVertical(color.shade(0.2), color.shade(-0.05), y, y + h * 0.8, true);
    c.stroke(kOutline, h * 0.04);
}

// Draws an icon centred on (x, y) in a box of about s. Most cases build a path and call finish for
// the common white fill and dark outline; shapes that need another colour, or must lie on top of
// an earlier part, are painted separately. Cake, Gem and Clock go to the shared drawings and keep
// their own colours.
void drawIcon(const Canvas& c, Icon icon, double x, double y, double s) {
    const Color fill = colors::white;
    const double line = s * 0.08;
    cairo_t* cr = c.cr();
    auto finish = [&] { c.fillStroke(fill, kOutline, line); };
    switch (icon) {
        case Icon::Home:
            c.polygon({{x, y - s * 0.45},
                       {x + s * 0.45, y},
                       {x + s * 0.3, y},
                       {x + s * 0.3, y + s * 0.4},
                       {x + s * 0.08, y + s * 0.4},
                       {x + s * 0.08, y + s * 0.15},
                       {x - s * 0.08, y + s * 0.15},
                       {x - s * 0.08, y + s * 0.4},
                       {x - s * 0.3, y + s * 0.4},
                       {x - s * 0.3, y},
                       {x - s * 0.45, y}});
            finish();
            break;
        case Icon::Play:
            c.polygon(
                {{x - s * 0.28, y - s * 0.4}, {x + s * 0.42, y}, {x - s * 0.28, y + s * 0.4}});
            finish();
            break;
        case Icon::Pause:
            c.roundedRect(x - s * 0.3, y - s * 0.38, s * 0.2, s * 0.76, s * 0.05);
            c.roundedRect(x + s * 0.1, y - s * 0.38, s * 0.2, s * 0.76, s * 0.05);
            finish();
            break;
        case Icon::Help:
            c.text("?", x, y, s * 1.0, fill, &kOutline, line);
            break;
        case Icon::Next:
        case Icon::Back: {
            // The sign mirrors the x offsets, so one arrow serves both directions: the tip is at x
            // + 0.42s for Next and x - 0.42s for Back.
            const double d = icon == Icon::Next ? 1 : -1;
            c.polygon({{x - d * s * 0.4, y - s * 0.14},
                       {x, y - s * 0.14},
                       {x, y - s * 0.38},
                       {x + d * s * 0.42, y},
                       {x, y + s * 0.38},
                       {x, y + s * 0.14},
                       {x - d * s * 0.4, y + s * 0.14}});
            finish();
            break;
        }
        case Icon::Menu:
            for (int i = -1; i <= 1; ++i) {
                c.roundedRect(x - s * 0.38, y + i * s * 0.26 - s * 0.08, s * 0.76, s * 0.16,
                              s * 0.06);
            }
            finish();
            break;
        case Icon::Settings: {
            cairo_new_sub_path(cr);
            for (int i = 0; i < 16; ++i) {
                const double a = i * pi / 8;
                const double r = i % 2 == 0 ? s * 0.45 : s * 0.33;
                // Two points per step, 0.15 radians to either side of the angle, give the teeth
                // and the gaps flat ends. Even steps use the outer radius and odd ones the inner,
                // so 16 steps make eight teeth. The first line_to acts as a move, because the new
                // sub-path has no current point yet.
                cairo_line_to(cr, x + std::cos(a - 0.15) * r, y + std::sin(a - 0.15) * r);
                cairo_line_to(cr, x + std::cos(a + 0.15) * r, y + std::sin(a + 0.15) * r);
            }
            cairo_close_path(cr);
            finish();
            c.circle(x, y, s * 0.14);
            c.fillStroke(colors::buttonBlue.shade(-0.3), kOutline, line * 0.7);
            break;
        }
        case Icon::Cards:
            // The cards fan out from left to right, each overlapping the one before, so the gold
            // card at i = 1 ends up on top.
            for (int i = -1; i <= 1; ++i) {
                c.save();
                c.translate(x + i * s * 0.14, y + s * 0.05);
                c.rotate(i * 0.25);
                c.roundedRect(-s * 0.2, -s * 0.3, s * 0.4, s * 0.56, s * 0.06);
                c.fillStroke(i == 1 ? colors::gold : fill, kOutline, line * 0.8);
                c.restore();
            }
            break;
        case Icon::Missions:
            c.polygon({{x - s * 0.32, y - s * 0.38},
                       {x + s * 0.32, y - s * 0.38},
                       {x + s * 0.26, y - s * 0.02},
                       {x, y + s * 0.12},
                       {x - s * 0.26, y - s * 0.02}});
            c.fillStroke(colors::gold, kOutline, line);
            c.roundedRect(x - s * 0.08, y + s * 0.1, s * 0.16, s * 0.18, s * 0.02);
            c.roundedRect(x - s * 0.24, y + s * 0.26, s * 0.48, s * 0.13, s * 0.04);
            c.fillStroke(colors::gold, kOutline, line);
            break;
        case Icon::Video:
            c.roundedRect(x - s * 0.42, y - s * 0.26, s * 0.56, s * 0.52, s * 0.08);
            finish();
            c.polygon({{x + s * 0.16, y - s * 0.08},
                       {x + s * 0.44, y - s * 0.26},
                       {x + s * 0.44, y + s * 0.26},
                       {x + s * 0.16, y + s * 0.08}});
            finish();
            break;
        case Icon::Cake:
            drawCake(c, x, y, s);
            break;
        case Icon::Gem:
            drawGem(c, x, y, s);
            break;
        case Icon::Clock:
            drawClockFace(c, x, y, s * 0.42);
            break;
        case Icon::Plus:
            drawSymbol(c, Symbol::Cross, x, y, s * 0.95, fill, kOutline);
            break;
        case Icon::Check:
            c.polygon({{x - s * 0.42, y},
                       {x - s * 0.26, y - s * 0.16},
                       {x - s * 0.1, y + s * 0.02},
                       {x + s * 0.3, y - s * 0.38},
                       {x + s * 0.44, y - s * 0.22},
                       {x - s * 0.1, y + s * 0.36}});
            c.fillStroke(colors::buttonGreen.shade(0.2), kOutline, line);
            break;
        case Icon::Cross:
            c.save();
            c.translate(x, y);
            // The plus shape turned by an eighth of a turn becomes an X. It is drawn at the origin
            // because the translation has already moved there; passing x and y again would shift
            // it twice.
            c.rotate(pi / 4);
            drawSymbol(c, Symbol::Cross, 0, 0, s * 1.0, fill, kOutline);
            c.restore();
            break;
        case Icon::Share:
            for (const auto& [px, py] : {std::pair{-0.28, 0.0}, {0.26, -0.26}, {0.26, 0.26}}) {
                cairo_move_to(cr, x - s * 0.28, y);
                cairo_line_to(cr, x + px * s, y + py * s);
            }
            // A thick dark stroke followed by a thinner white one makes outlined links. The widths
            // are 2.2 and 1 times line, leaving 0.6 of line dark on either side. The lines are
            // built again in between because the stroke uses up the path, and the dots painted
            // last cover the ends.
            c.stroke(kOutline, line * 2.2);
            cairo_move_to(cr, x - s * 0.28, y);
            cairo_line_to(cr, x + s * 0.26, y - s * 0.26);
            cairo_move_to(cr, x - s * 0.28, y);
            cairo_line_to(cr, x + s * 0.26, y + s * 0.26);
            c.stroke(fill, line);
            c.circle(x - s * 0.28, y, s * 0.13);
            c.circle(x + s * 0.26, y - s * 0.26, s * 0.13);
            c.circle(x + s * 0.26, y + s * 0.26, s * 0.13);
            finish();
            break;
        case Icon::Cloud:
            // The larger dark cloud under the smaller white one stands in for an outline, as
            // stroking the combined path would also draw lines inside the cloud.
            drawCloud(c, x, y - s * 0.02, s * 0.9, kOutline);
            drawCloud(c, x, y - s * 0.02, s * 0.78, fill);
            c.polygon({{x - s * 0.1, y + s * 0.02},
                       {x + s * 0.1, y + s * 0.02},
                       {x + s * 0.1, y - s * 0.1},
                       {x + s * 0.2, y - s * 0.1},
                       {x, y - s * 0.3},
                       {x - s * 0.2, y - s * 0.1},
                       {x - s * 0.1, y - s * 0.1}});
            c.fill(colors::buttonBlue);
            break;
        case Icon::Leaderboard:
            // The three bars have different tops but share the bottom y + 0.37s, so a change to a
            // bar's top needs a matching change to its height.
            c.roundedRect(x - s * 0.42, y - s * 0.05, s * 0.26, s * 0.42, s * 0.03);
            c.roundedRect(x - s * 0.13, y - s * 0.35, s * 0.26, s * 0.72, s * 0.03);
            c.roundedRect(x + s * 0.16, y + s * 0.08, s * 0.26, s * 0.29, s * 0.03);
            finish();
            break;
        case Icon::Achievement:
            c.circle(x, y - s * 0.08, s * 0.3);
            c.fillStroke(colors::gold, kOutline, line);
            c.star(x, y - s * 0.08, s * 0.18, s * 0.08, 5);
            c.fill(colors::white);
            c.polygon({{x - s * 0.2, y + s * 0.16},
                       {x - s * 0.3, y + s * 0.45},
                       {x - s * 0.1, y + s * 0.36},
                       {x, y + s * 0.22}});
            c.polygon({{x + s * 0.2, y + s * 0.16},
                       {x + s * 0.3, y + s * 0.45},
                       {x + s * 0.1, y + s * 0.36},
                       {x, y + s * 0.22}});
            c.fillStroke(colors::red, kOutline, line * 0.7);
            break;
        case Icon::SoundOn:
        case Icon::SoundOff:
            c.polygon({{x - s * 0.4, y - s * 0.14},
                       {x - s * 0.2, y - s * 0.14},
                       {x + s * 0.05, y - s * 0.38},
                       {x + s * 0.05, y + s * 0.38},
                       {x - s * 0.2, y + s * 0.14},
                       {x - s * 0.4, y + s * 0.14}});
            finish();
            if (icon == Icon::SoundOn) {
                // The two sound waves have radii 0.18s and 0.34s and open to the right. The arc is
                // built twice per wave, once for the dark stroke and once for the white one on
                // top.
                for (int i = 1; i <= 2; ++i) {
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, x + s * 0.05, y, s * 0.16 * i + s * 0.02, -0.8, 0.8);
                    c.stroke(kOutline, line * 1.9);
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, x + s * 0.05, y, s * 0.16 * i + s * 0.02, -0.8, 0.8);
                    c.stroke(fill, line * 0.9);
                }
            } else {
                cairo_move_to(cr, x + s * 0.15, y - s * 0.2);
                cairo_line_to(cr, x + s * 0.45, y + s * 0.2);
                cairo_move_to(cr, x + s * 0.45, y - s * 0.2);
                cairo_line_to(cr, x + s * 0.15, y + s * 0.2);
                c.stroke(colors::red, line * 1.3);
            }
            break;
        case Icon::MusicOn:
        case Icon::MusicOff:
            c.ellipse(x - s * 0.22, y + s * 0.26, s * 0.14, s * 0.11);
            c.ellipse(x + s * 0.22, y + s * 0.16, s * 0.14, s * 0.11);
            finish();
            c.polygon({{x - s * 0.1, y + s * 0.26},
                       {x - s * 0.1, y - s * 0.3},
                       {x + s * 0.34, y - s * 0.4},
                       {x + s * 0.34, y + s * 0.16},
                       {x + s * 0.27, y + s * 0.16},
                       {x + s * 0.27, y - s * 0.22},
                       {x - s * 0.03, y - s * 0.14},
                       {x - s * 0.03, y + s * 0.26}});
            finish();
            if (icon == Icon::MusicOff) {
                cairo_move_to(cr, x - s * 0.42, y - s * 0.42);
                cairo_line_to(cr, x + s * 0.42, y + s * 0.42);
                c.stroke(colors::red, line * 1.3);
            }
            break;
        case Icon::Replay:
            cairo_new_sub_path(cr);
            // The arc runs from -54 to 252 degrees and leaves a gap near the top. The arrowhead
            // painted afterwards covers the arc's starting end, so the line seems to grow out of
            // it.
            cairo_arc(cr, x, y, s * 0.3, -pi * 0.3, pi * 1.4);
            c.stroke(kOutline, line * 2.4);
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, s * 0.3, -pi * 0.3, pi * 1.4);
            c.stroke(fill, line * 1.2);
            c.polygon({{x + s * 0.1, y - s * 0.45},
                       {x + s * 0.38, y - s * 0.3},
                       {x + s * 0.1, y - s * 0.12}});
            finish();
            break;
        case Icon::Kids:
            c.roundedRect(x - s * 0.4, y - s * 0.06, s * 0.34, s * 0.34, s * 0.04);
            c.fillStroke(colors::red, kOutline, line * 0.7);
            c.roundedRect(x + s * 0.04, y - s * 0.06, s * 0.34, s * 0.34, s * 0.04);
            c.fillStroke(colors::buttonBlue, kOutline, line * 0.7);
            c.roundedRect(x - s * 0.18, y - s * 0.42, s * 0.34, s * 0.34, s * 0.04);
            c.fillStroke(colors::gold, kOutline, line * 0.7);
            break;
        case Icon::Globe:
            c.circle(x, y, s * 0.4);
            c.fillStroke(colors::gem, kOutline, line);
            c.ellipse(x, y, s * 0.16, s * 0.4);
            c.stroke(kOutline, line * 0.6);
            cairo_move_to(cr, x - s * 0.4, y);
            cairo_line_to(cr, x + s * 0.4, y);
            c.stroke(kOutline, line * 0.6);
            break;
        case Icon::Lock:
            cairo_new_sub_path(cr);
            // From pi to 2 pi the arc passes over the top, since y points down. Its ends meet the
            // top edge of the body, which is painted afterwards and covers them.
            cairo_arc(cr, x, y - s * 0.1, s * 0.2, pi, 2 * pi);
            c.stroke(kOutline, line * 1.6);
            c.roundedRect(x - s * 0.3, y - s * 0.1, s * 0.6, s * 0.46, s * 0.06);
            finish();
            break;
        case Icon::Exit:
            c.roundedRect(x - s * 0.35, y - s * 0.4, s * 0.4, s * 0.8, s * 0.04);
            finish();
            c.polygon({{x - s * 0.05, y - s * 0.1},
                       {x + s * 0.2, y - s * 0.1},
                       {x + s * 0.2, y - s * 0.25},
                       {x + s * 0.45, y},
                       {x + s * 0.2, y + s * 0.25},
                       {x + s * 0.2, y + s * 0.1},
                       {x - s * 0.05, y + s * 0.1}});
            c.fillStroke(colors::gold, kOutline, line);
            break;
    }
}

namespace {

// The frog colour that takes a fruit of the port level.
const FrogColor& portFrogOf(const std::string& fruit) {
    // The names returned here must exist in kFrogColors, or frogColor throws. A fruit other than
    // grapes, banana or orange goes to the green frog, so an unknown name gives a green match and
    // no error.
    if (fruit == "grapes") {
        return frogColor("purple");
    }
    if (fruit == "banana") {
        return frogColor("yellow");
    }
    return frogColor(fruit == "orange" ? "orange" : "green");
}

}  // namespace

// Adds a badge at the lower right with the symbol of the frog that takes the fruit, so the match
// can be read without relying on colour. With size = 100 the badge is centred 30 right and 30
// below, has radius 20 and holds a symbol of size 24. Fill and outline are both ink, which makes
// the symbol a solid silhouette.
void drawPortFruit(const Canvas& c, const std::string& fruit, double x, double y, double size) {
    drawFruit(c, fruit, x, y, size);
    const double badge = size * 0.2;
    const double bx = x + size * 0.3;
    const double by = y + size * 0.3;
    c.circle(bx, by, badge);
    c.fillStroke(colors::white, colors::ink, size * 0.03);
    drawSymbol(c, portFrogOf(fruit).symbol, bx, by, badge * 1.2, colors::ink, colors::ink);
}

// Here (x, y) is the top left corner of a size by size box, unlike drawPortFruit, which takes a
// centre. For size = 100 at (0, 0) the fruit is centred at (50, 62) with size 40.
void drawFruitBag(const Canvas& c, const std::string& fruit, double x, double y, double size) {
    const double s = size;
    cairo_move_to(c.cr(), x + s * 0.2, y + s * 0.3);
    cairo_curve_to(c.cr(), x + s * 0.05, y + s * 0.95, x + s * 0.95, y + s * 0.95, x + s * 0.8,
                   y + s * 0.3);
    cairo_close_path(c.cr());
    c.fillStroke(Color::hex(0xd7b98e), colors::ink, s * 0.03);
    // The mouth of the bag is a little wider than the sack and is painted after it, so it hides
    // the sack's straight top edge.
    c.ellipse(x + s / 2, y + s * 0.3, s * 0.32, s * 0.08);
    c.fillStroke(Color::hex(0xbfa06e), colors::ink, s * 0.025);
    drawPortFruit(c, fruit, x + s / 2, y + s * 0.62, s * 0.4);
}

}  // namespace content
