// The coloured frogs and the levels built around them: double tap, slide, paint, port, space.
#include "tools/content/Art.h"
#include "tools/content/ArtKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

namespace {

// Draws the coloured frogs, the kangaroo, fruits, candies, jelly bursts and port bags of the frog
// levels. addFrogLevelArt registers a drawing function under each image name, in loops where the
// images differ only by colour or fruit. The animated ones work out their pose from the request's
// progress and frame index alone, so frames can be drawn in any order. Colours and symbols of the
// frogs come from frogColors and frogColor, which keeps a frog and its matching fruit in step.
constexpr double pi = std::numbers::pi;

// Frame 1 sits still; the others crouch, hop and land.
FrogLook hopLook(const FrogColor& color, const ArtRequest& r, double& lift) {
    // Returns the pose and hands the height of the hop back through lift, as a fraction of the
    // canvas height. coloredFrog needs both, since the lift moves the whole frog while the look
    // only shapes it.
    FrogLook look;
    look.body = color.color;
    look.symbol = color.symbol;
    // Set before the early return, so the caller gets a defined value for the resting frame too.
    lift = 0;
    if (r.index == r.first) {
        return look;
    }
    const double p = r.progress();
    const double hop = std::sin(p * pi);
    lift = hop * 0.14;
    // Positive squash flattens the frog, negative stretches it. It crouches to 0.6 in the first 15
    // percent, stretches in the air and ends with the landing crouch easing back to 0. At progress
    // 0.075 the squash is 0.3.
    look.squash = p < 0.15 ? p / 0.15 * 0.6 : (p > 0.85 ? (1 - p) / 0.15 * 0.6 : -0.5 * hop);
    look.mouth = hop * 0.6;
    return look;
}

void coloredFrog(const Canvas& c, const FrogColor& color, const ArtRequest& r) {
    double lift = 0;
    const FrogLook look = hopLook(color, r, lift);
    // The shorter side sets the size, so the frog is not cut off on a canvas that is not square.
    const double s = std::min(c.width(), c.height());
    drawFrog(c, c.width() / 2, c.height() * (0.55 - lift), s * 0.86, look);
}

void jelly(const Canvas& c, const ArtRequest& r, bool in, bool front) {
    // Appearing is the burst played backwards, so both directions share the code below.
    const double p = in ? 1 - r.progress() : r.progress();
    const double x = c.width() / 2;
    const double y = c.height() / 2;
    const double s = c.width();
    // The width is multiplied by this and the height divided by it, so the jelly wobbles while
    // keeping its area.
    const double wobble = 1 + 0.15 * std::sin(p * 3 * pi);
    if (front) {
        c.ellipse(x, y, s * 0.3 * wobble * (1 + p), s * 0.3 / wobble * (1 + p));
        c.stroke(Color::hex(0xe1bee7, 1 - 0.8 * p), s * 0.04);
        for (int i = 0; i < 6; ++i) {
            const double a = i * pi / 3;
            // The six drops fly from 0.175 to 0.525 of the width from the centre and shrink to a
            // fifth of their size.
            c.circle(x + std::cos(a) * s * 0.35 * (0.5 + p), y + std::sin(a) * s * 0.35 * (0.5 + p),
                     s * 0.04 * (1 - 0.8 * p));
            c.fill(Color::hex(0xf48fb1, 1 - 0.8 * p));
        }
    } else {
        c.ellipse(x, y, s * 0.34 * wobble, s * 0.34 / wobble);
        // Light, so that the level's tint gives it the colour of the burst candy.
        c.fill(Color::hex(0xf5f5f5, 0.6 * (1 - 0.7 * p)));
    }
}

void spaceFrog(const Canvas& c, const ArtRequest& r) {
    const double p = r.progress();
    const double s = c.width();
    FrogLook look;
    look.body = Color::hex(0x7cb342);
    // The eyes close for one frame in eight: 4, 12, 20 and so on.
    look.blink = r.index % 8 == 4 ? 1 : 0;
    c.save();
    // One full wave, so the floating motion ends where it began. The helmet is drawn inside the
    // same save and restore and moves with the frog.
    c.translate(0, std::sin(p * 2 * pi) * s * 0.03);
    drawFrog(c, s / 2, s * 0.55, s * 0.7, look);
    // The space helmet.
    c.circle(s / 2, s * 0.47, s * 0.42);
    // The glass is thin enough for the face to show through, and clearer towards the upper left.
    // The path is kept for the rim stroked below.
    c.fillRadial(Color::hex(0xe1f5fe, 0.15), Color::hex(0x81d4fa, 0.35), s * 0.42, s * 0.4,
                 s * 0.45, true);
    c.stroke(Color::hex(0xb0bec5), s * 0.03);
    c.ellipse(s * 0.35, s * 0.25, s * 0.1, s * 0.05);
    c.fill(colors::white.withAlpha(0.7));
    c.restore();
}

void portFrog(const Canvas& c, const std::string& color, const ArtRequest& r) {
    FrogLook look;
    look.body = frogColor(color).color;
    look.symbol = frogColor(color).symbol;
    const double p = r.progress();
    look.mouth = std::max(0.0, std::sin(p * pi)) * 0.8;
    // A single blink, two frames before the last, when the mouth has nearly closed again.
    look.blink = r.index == r.last - 2 ? 1 : 0;
    drawFrog(c, c.width() / 2, c.height() * 0.55, c.width() * 0.85, look);
}

}  // namespace

void addFrogLevelArt(ArtTable& t) {
    for (int i = 0; i < kFrogColorCount; ++i) {
        // The entry is copied and then captured by value, so the stored function does not depend
        // on this loop.
        const FrogColor color = frogColors()[i];
        t[std::string("color_") + color.name + "%.4i.png"] =
            [color](const Canvas& c, const ArtRequest& r) { coloredFrog(c, color, r); };
    }
    t["double_tap_level_bursting_effect%.4i.png"] = [](const Canvas& c, const ArtRequest& r) {
        drawBurst(c, r.progress(), colors::gold, 8);
    };
    t["double_tap_kangaroo_0001.png"] = [](const Canvas& c, const ArtRequest&) {
        // A kangaroo sitting up, tail on the ground.
        const double w = c.width();
        const double h = c.height();
        const Color fur = Color::hex(0xc68642);
        // The tail comes first so that the body, painted next, covers its root.
        cairo_move_to(c.cr(), w * 0.6, h * 0.8);
        cairo_curve_to(c.cr(), w * 0.85, h * 0.85, w * 0.95, h * 0.9, w * 0.98, h * 0.95);
        c.stroke(fur.shade(-0.3), w * 0.1);
        c.ellipse(w * 0.5, h * 0.62, w * 0.26, h * 0.28);
        c.fillStroke(fur, colors::ink, w * 0.02);
        c.ellipse(w * 0.47, h * 0.66, w * 0.14, h * 0.17);
        c.fill(fur.shade(0.4));
        c.ellipse(w * 0.42, h * 0.92, w * 0.2, h * 0.05);
        c.fillStroke(fur.shade(-0.2), colors::ink, w * 0.02);
        c.ellipse(w * 0.44, h * 0.28, w * 0.16, h * 0.13);
        c.fillStroke(fur, colors::ink, w * 0.02);
        for (int side = -1; side <= 1; side += 2) {
            c.ellipse(w * (0.44 + side * 0.09), h * 0.12, w * 0.04, h * 0.09);
            c.fillStroke(fur, colors::ink, w * 0.02);
        }
        c.circle(w * 0.38, h * 0.26, w * 0.025);
        // Both eyes are in one path and are filled together by the call below.
        c.circle(w * 0.5, h * 0.26, w * 0.025);
        c.fill(colors::ink);
        c.ellipse(w * 0.44, h * 0.34, w * 0.04, h * 0.025);
        c.fill(colors::ink);
    };
    // The slide level's fruits, in frog colour order: each wears its frog's symbol in a
    // corner badge, so frog and fruit pair up without telling colours apart.
    const char* const slideFruits[] = {"grapes", "raspberries", "lemon",     "orange",
                                       "aple",   "plum",        "blueberry", "strawberrie"};
    // The fruit array has eight names and must not be shorter than kFrogColorCount. Position alone
    // pairs a fruit with its frog, so reordering one list without the other changes the pairs.
    for (int i = 0; i < kFrogColorCount; ++i) {
        const std::string name = slideFruits[i];
        const FrogColor color = frogColors()[i];
        // The same string names the image and selects the fruit in drawFruit, so "aple" and
        // "strawberrie" have to keep this spelling in both places.
        t["fruit_level_" + name + ".png"] = [name, color](const Canvas& c, const ArtRequest&) {
            const double w = c.width();
            drawFruit(c, name, w / 2, c.height() / 2, w * 0.9);
            c.circle(w * 0.8, c.height() * 0.8, w * 0.17);
            c.fillStroke(colors::white, colors::ink, w * 0.02);
            drawSymbol(c, color.symbol, w * 0.8, c.height() * 0.8, w * 0.2, color.color,
                       colors::ink);
        };
    }
    t["paint_the_frogs_splash.png"] = [](const Canvas& c, const ArtRequest&) {
        drawSplash(c, 0.3, colors::white);
    };
    t["space_level_candy%i.png"] = [](const Canvas& c, const ArtRequest& r) {
        // The number in the image name goes straight to drawCandy as the kind of candy.
        drawCandy(c, c.width() / 2, c.height() / 2, c.width() * 0.9, r.index);
    };
    t["space_level_jelley_out_bg_%.4i.png"] = [](const Canvas& c, const ArtRequest& r) {
        jelly(c, r, false, false);
    };
    t["space_level_jelley_out_front_%.4i.png"] = [](const Canvas& c, const ArtRequest& r) {
        jelly(c, r, false, true);
    };
    t["space_level_jelley_in_bg_%.4i.png"] = [](const Canvas& c, const ArtRequest& r) {
        jelly(c, r, true, false);
    };
    t["space_level_jelley_in_front_%.4i.png"] = [](const Canvas& c, const ArtRequest& r) {
        jelly(c, r, true, true);
    };
    t["space_frog_%.4i.png"] = spaceFrog;
    for (const char* color : {"purple", "yellow", "orange", "green"}) {
        const std::string name = color;
        t["port_level_frog_" + name + "_%.4i.png"] = [name](const Canvas& c, const ArtRequest& r) {
            portFrog(c, name, r);
        };
    }
    for (const char* fruit : {"grapes", "banana", "orange", "apple"}) {
        // Each fruit gives two images, the bag and the loose fruit. The spelling here is "apple",
        // unlike the slide level's "aple", and it is part of the image names.
        const std::string name = fruit;
        t["port_level_bag_" + name + ".png"] = [name](const Canvas& c, const ArtRequest&) {
            drawFruitBag(c, name, 0, 0, c.width());
        };
        t["port_level_" + name + ".png"] = [name](const Canvas& c, const ArtRequest&) {
            drawPortFruit(c, name, c.width() * 0.45, c.height() * 0.45, c.width() * 0.8);
        };
    }
}

}  // namespace content
