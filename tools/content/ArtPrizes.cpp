// Prize boxes, flying prizes and the level-done plate.
#include "tools/content/Art.h"
#include "tools/content/ArtKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

namespace {

constexpr double pi = std::numbers::pi;

// A gift box; `open` lifts and tilts the lid, `shake` wobbles it.
void drawPrizeBox(const Canvas& c, double open, double shake) {
    // The origin moves to the middle of the box at (w/2, 0.62h), so the shapes below are placed
    // around zero and a shake of 1 turns box and lid together by 0.12 radians.
    const double w = c.width();
    const double h = c.height();
    const Color box = Color::hex(0x8e24aa);
    const Color band = colors::gold;
    c.save();
    c.translate(w / 2, h * 0.62);
    c.rotate(shake * 0.12);
    const double bw = w * 0.62;
    const double bh = h * 0.42;
    // The glow is painted before the box, so the body covers its lower part and light seems to
    // come out of the opening. It starts only once `open` passes 0.2 and grows with it.
    if (open > 0.2) {
        c.circle(0, -bh * 0.4, w * 0.3 * open);
        c.fillRadial(colors::white.withAlpha(0.9), Color::hex(0xfff59d, 0), 0, -bh * 0.4,
                     w * 0.35 * open);
    }
    c.roundedRect(-bw / 2, -bh / 2, bw, bh, w * 0.03);
    // The fill passes true where stroke() then outlines the same path; keep each such pair
    // together.
    c.fillVertical(box.shade(0.2), box.shade(-0.2), -bh / 2, bh / 2, true);
    c.stroke(colors::ink, w * 0.02);
    c.roundedRect(-bw * 0.09, -bh / 2, bw * 0.18, bh, 0);
    c.fillStroke(band, colors::ink, w * 0.012);
    c.save();
    // The lid gets its own origin at its left end, so the tilt pivots there. Closed, it overhangs
    // the box by 0.05 bw on both sides and overlaps its top by 0.02h. At `open` 1 it has risen
    // 0.35h and its right end points up by 0.6 radians.
    c.translate(-bw * 0.55, -bh / 2 - h * 0.35 * open);
    c.rotate(-0.6 * open);
    c.roundedRect(0, -h * 0.08, bw * 1.1, h * 0.1, w * 0.02);
    c.fillVertical(box.shade(0.35), box, -h * 0.08, h * 0.02, true);
    c.stroke(colors::ink, w * 0.02);
    c.roundedRect(bw * 0.46, -h * 0.08, bw * 0.18, h * 0.1, 0);
    c.fillStroke(band, colors::ink, w * 0.012);
    // The bow's two loops sit on either side of x = 0.55 bw, the middle of the lid and of its
    // band, which lines up with the band on the box while the lid is closed.
    for (int side = -1; side <= 1; side += 2) {
        c.ellipse(bw * 0.55 + side * w * 0.08, -h * 0.12, w * 0.08, w * 0.045);
        c.fillStroke(band, colors::ink, w * 0.012);
    }
    c.restore();
    c.restore();
}

// Something arriving: grows in with a bounce and a few sparkles.
void arriving(const Canvas& c, const ArtRequest& r, const std::function<void(double)>& draw) {
    const double p = r.progress();
    // Growth overshoots and settles: it climbs from 0 to 1.15 at p = 0.6, then falls back to
    // exactly 1 at p = 1. Halfway up, at p = 0.3, it is 0.575.
    const double grow = p < 0.6 ? p / 0.6 * 1.15 : 1.15 - 0.15 * (p - 0.6) / 0.4;
    c.save();
    // Moving the centre to the origin, scaling and moving back makes the prize grow around the
    // middle of the picture, while `draw` can go on using ordinary picture coordinates.
    c.translate(c.width() / 2, c.height() / 2);
    // The floor of 0.05 matters when p is 0: a scale of zero cannot be inverted, and cairo would
    // put the context into an error state.
    c.scaleBy(std::max(grow, 0.05), std::max(grow, 0.05));
    c.translate(-c.width() / 2, -c.height() / 2);
    draw(p);
    c.restore();
    // The sparkles come after restore(), so the bounce does not scale them. Five stars stand 72
    // degrees apart, turn by 2 radians and drift from 0.2 to 0.45 of the width; size and opacity
    // both reach 0 at p = 1, which leaves the last frame with the prize alone.
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * pi / 5 + p * 2;
        const double d = c.width() * (0.2 + 0.25 * p);
        c.star(c.width() / 2 + std::cos(a) * d, c.height() / 2 + std::sin(a) * d,
               c.width() * 0.05 * (1 - p), c.width() * 0.02 * (1 - p), 4);
        c.fill(colors::white.withAlpha(1 - p));
    }
}

}  // namespace

// Each entry maps a file name, or a printf-style pattern for numbered pictures, to a function that
// paints one picture. Assigning a name twice would silently keep the later painter.
void addPrizeArt(ArtTable& t) {
    t["prizz_box.png"] = [](const Canvas& c, const ArtRequest&) { drawPrizeBox(c, 0, 0); };
    t["prizz_box_%.4i.png"] = [](const Canvas& c, const ArtRequest& r) {
        const double p = r.progress();
        // The first half rattles the closed box in two full swings that grow with p; at p = 0.4375
        // the shake is -0.875. The sine is back at 0 when p reaches 0.5, so the wobble ends
        // without a jump as the lid starts to open. At p = 0.75 the lid is half open.
        const double shake = p < 0.5 ? std::sin(p * 8 * pi) * (p * 2) : 0;
        drawPrizeBox(c, p < 0.5 ? 0 : (p - 0.5) * 2, shake);
    };
    t["gem_in_%.4i.png"] = [](const Canvas& c, const ArtRequest& r) {
        // The progress passed in is ignored because arriving() has already scaled the canvas.
        // Capturing by reference is fine here, since arriving() calls the function before it
        // returns.
        arriving(c, r, [&](double) { drawGem(c, c.width() / 2, c.height() / 2, c.width() * 0.7); });
    };
    t["cake_prize_anim_%.4i.png"] = [](const Canvas& c, const ArtRequest& r) {
        arriving(c, r,
                 [&](double) { drawCake(c, c.width() / 2, c.height() * 0.55, c.width() * 0.75); });
    };
    t["card_in_%.4i.png"] = [](const Canvas& c, const ArtRequest& r) {
        arriving(c, r, [&](double p) {
            // The card turns over as it arrives.
            const double turn = std::abs(std::cos(p * pi));
            c.save();
            c.translate(c.width() / 2, 0);
            c.scaleBy(std::max(turn, 0.05), 1);
            c.translate(-c.width() / 2, 0);
            c.roundedRect(c.width() * 0.08, c.height() * 0.05, c.width() * 0.84, c.height() * 0.9,
                          c.width() * 0.08);
            c.fillVertical(Color::hex(0x5c6bc0), Color::hex(0x283593), 0, c.height(), true);
            c.stroke(colors::gold, c.width() * 0.03);
            drawStarShape(c, c.width() / 2, c.height() / 2, c.width() * 0.2, colors::gold);
            c.restore();
        });
    };
    t["card_speedlins%.4i.png"] = [](const Canvas& c, const ArtRequest& r) {
        const double p = r.progress();
        const double x = c.width() / 2;
        const double y = c.height() / 2;
        for (int i = 0; i < 16; ++i) {
            // Sixteen rays stand 22.5 degrees apart and turn together by half a radian over the
            // animation. Their inner ends move out from 0.15 to 0.35 of the width.
            const double a = i * pi / 8 + p * 0.5;
            const double r0 = c.width() * (0.15 + 0.2 * p);
            // The noise arguments leave out the progress, so a ray's length depends on its number
            // and not on the frame.
            const double r1 = r0 + c.width() * (0.12 + 0.12 * noise(61, i));
            cairo_move_to(c.cr(), x + std::cos(a) * r0, y + std::sin(a) * r0);
            cairo_line_to(c.cr(), x + std::cos(a) * r1, y + std::sin(a) * r1);
            c.stroke(colors::white.withAlpha(0.9 * (1 - 0.8 * p)), c.width() * 0.02);
        }
    };
    t["prize_gems_bg.png"] = [](const Canvas& c, const ArtRequest&) {
        const double x = c.width() / 2;
        const double y = c.height() / 2;
        for (int i = 0; i < 12; ++i) {
            const double a = i * pi / 6;
            // A wedge is 0.26 radians wide and the step is about 0.52, so rays and gaps are nearly
            // equal. Using x and y as separate radii stretches the rays to the edges of a picture
            // that is not square.
            c.polygon({{x, y},
                       {x + std::cos(a) * x, y + std::sin(a) * y},
                       {x + std::cos(a + 0.26) * x, y + std::sin(a + 0.26) * y}});
            c.fill(Color::hex(0x80deea, 0.45));
        }
        // The glow goes on last to cover the point where the wedges meet.
        c.circle(x, y, x * 0.5);
        c.fillRadial(colors::white.withAlpha(0.9), colors::white.withAlpha(0), x, y, x * 0.5);
    };
    t["cake_prize.png"] = [](const Canvas& c, const ArtRequest&) {
        drawCake(c, c.width() / 2, c.height() * 0.55, c.width() * 0.85);
    };
    t["level_done_bg.png"] = [](const Canvas& c, const ArtRequest&) {
        const double x = c.width() / 2;
        const double y = c.height() / 2;
        // Radii here derive from half the width only, so the plate stays round whatever the height
        // is.
        c.star(x, y, x * 0.98, x * 0.82, 16);
        c.fillRadial(Color::hex(0xfff59d), Color::hex(0xffb300), x, y, x, true);
        c.stroke(colors::ink, x * 0.02);
        // A dark middle: the run screen's light "seconds" caption sits on it.
        c.circle(x, y, x * 0.7);
        c.fillRadial(colors::wood.shade(0.1), colors::wood.shade(-0.35), x, y, x * 0.7, true);
        c.stroke(colors::gold, x * 0.04);
    };
    t["level_done_check.png"] = [](const Canvas& c, const ArtRequest&) {
        drawIcon(c, Icon::Check, c.width() / 2, c.height() / 2, c.width() * 0.95);
    };
    t["level_done_plus2.png"] = [](const Canvas& c, const ArtRequest&) {
        // The text sits left of the middle to leave room for the clock at 0.84 of the width.
        c.text("+2", c.width() * 0.42, c.height() / 2, c.height() * 0.8,
               colors::buttonGreen.shade(0.2), &colors::ink, c.height() * 0.06);
        drawClockFace(c, c.width() * 0.84, c.height() * 0.5, c.height() * 0.16);
    };
    t["tutorial_sign.png"] = [](const Canvas& c, const ArtRequest&) {
        const double s = c.width();
        c.circle(s / 2, s / 2, s * 0.45);
        c.fillStroke(colors::buttonBlue, colors::white, s * 0.05);
        c.text("!", s / 2, s / 2, s * 0.6, colors::white, &colors::ink, s * 0.03);
    };
    t["crystal_in_light_anim_%.4i.png"] = [](const Canvas& c, const ArtRequest& r) {
        // A turning halo of light behind a prize; drawn for additive blending.
        const double x = c.width() / 2;
        const double y = c.height() / 2;
        // The halo turns by pi/4, exactly the spacing of its eight rays, so the picture at
        // progress 1 equals the one at 0 and the animation can repeat without a jump.
        const double turn = r.progress() * pi / 4;
        for (int i = 0; i < 8; ++i) {
            const double a = turn + i * pi / 4;
            c.polygon({{x, y},
                       {x + std::cos(a - 0.12) * x, y + std::sin(a - 0.12) * y},
                       {x + std::cos(a + 0.12) * x, y + std::sin(a + 0.12) * y}});
            c.fill(Color::hex(0x80d8ff, 0.35));
        }
        c.circle(x, y, x * 0.45);
        c.fillRadial(colors::white.withAlpha(0.85), colors::white.withAlpha(0), x, y, x * 0.45);
    };
}

}  // namespace content
