// A background per level and per menu screen, the splash and the share pictures.
#include "tools/content/Art.h"
#include "tools/content/ArtKit.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace content {

namespace {

// `until` is a share of the height. The gradient ends where the rectangle does, so `bottom` is
// reached at its lower edge; with less than 1.0 the caller has to paint what lies below.
void sky(const Canvas& c, const Color& top, const Color& bottom, double until) {
    c.roundedRect(0, 0, c.width(), c.height() * until, 0);
    c.fillVertical(top, bottom, 0, c.height() * until);
}

// Both `y` and `amplitude` are shares of the height, and `y` is the lowest the crest can go: the
// wave term runs from 0 to 1, so 0.55 with amplitude 0.1 keeps the crest between 0.45 and 0.55.
// Everything beneath it is filled, which is why ridges must be drawn from back to front.
void hills(const Canvas& c, double y, double amplitude, const Color& color, int seed) {
    cairo_t* cr = c.cr();
    const double w = c.width();
    cairo_move_to(cr, 0, c.height());
    // Counts to 32 inclusive, so that the last point falls exactly on the right edge.
    for (int i = 0; i <= 32; ++i) {
        const double x = w * i / 32.0;
        // The sine covers 5 radians across the picture, a little less than one full wave, and
        // `seed` shifts it in radians.
        cairo_line_to(
            cr, x,
            c.height() * y - amplitude * c.height() * (0.5 + 0.5 * std::sin(x / w * 5 + seed)));
    }
    cairo_line_to(cr, w, c.height());
    cairo_close_path(cr);
    c.fill(color);
}

void clouds(const Canvas& c, int count, int seed) {
    for (int i = 0; i < count; ++i) {
        // Clouds stay high: a noise of 0.5 puts one at 0.08 + 0.125 = 0.205 of the height.
        drawCloud(c, c.width() * noise(seed, i), c.height() * (0.08 + 0.25 * noise(seed + 1, i)),
                  c.width() * (0.12 + 0.08 * noise(seed + 2, i)), colors::white.withAlpha(0.9));
    }
}

// `clearMiddle` keeps the middle third free for a caption over the grass.
void flowers(const Canvas& c, double top, int count, int seed, bool clearMiddle = false) {
    static const Color petals[] = {Color::hex(0xf8bbd0), Color::hex(0xfff59d), Color::hex(0xffffff),
                                   Color::hex(0xce93d8)};
    for (int i = 0; i < count; ++i) {
        const double share = noise(seed, i);
        // A flower in the middle is dropped, not moved, so fewer than `count` may appear. Its
        // index is still used up, so the colours of the others do not shift.
        if (clearMiddle && share > 0.3 && share < 0.7) {
            continue;
        }
        const double x = c.width() * share;
        const double y = c.height() * (top + (1 - top) * noise(seed + 1, i));
        const double r = c.height() * 0.008;
        // Five petals stand 1.2566 radians, or 72 degrees, apart at 1.4 r from the centre.
        // Neighbouring centres are about 1.65 r apart, less than two radii, so the petals overlap
        // into one flower.
        for (int p = 0; p < 5; ++p) {
            c.circle(x + std::cos(p * 1.2566) * r * 1.4, y + std::sin(p * 1.2566) * r * 1.4, r);
        }
        c.fill(petals[i % 4]);
        // Drawn after the petals, whose inner edges lie 0.4 r from the centre; a radius of 0.8 r
        // covers the gap.
        c.circle(x, y, r * 0.8);
        c.fill(colors::gold);
    }
}

// Layers go from far to near, each ridge lower and darker than the one behind it. The middle
// ridge's crest goes no lower than 0.68 of the height, so flowers starting at 0.72 stand on grass
// and not on the sky. The seed steps of 2 and 4 keep the three crests from running parallel.
void meadow(const Canvas& c, int seed, bool clearMiddle = false) {
    sky(c, Color::hex(0x5bc0eb), Color::hex(0xc7ecfa), 1.0);
    clouds(c, 5, seed);
    hills(c, 0.55, 0.1, Color::hex(0x9ccc65), seed);
    hills(c, 0.68, 0.08, Color::hex(0x7cb342), seed + 2);
    hills(c, 0.8, 0.04, Color::hex(0x689f38), seed + 4);
    flowers(c, 0.72, 40, seed, clearMiddle);
}

// The run screen's meadow at dusk: its light texts stand on the sky, so the sky is deep and
// cloudless.
void duskMeadow(const Canvas& c, int seed) {
    sky(c, Color::hex(0x1f4e79), Color::hex(0x3f7fb5), 1.0);
    // The ridge figures repeat those in meadow, so a change to the hills there does not reach this
    // scene.
    hills(c, 0.55, 0.1, Color::hex(0x9ccc65), seed);
    hills(c, 0.68, 0.08, Color::hex(0x7cb342), seed + 2);
    hills(c, 0.8, 0.04, Color::hex(0x689f38), seed + 4);
    flowers(c, 0.72, 40, seed, true);
}

// Order matters here: the sky ends at 0.35 of the height and the water begins at 0.3, so they
// overlap without a gap. The hill's crest lies between 0.26 and 0.32, and the water painted
// afterwards hides its foot and forms the shoreline.
void pond(const Canvas& c, int seed) {
    sky(c, Color::hex(0x81d4fa), Color::hex(0xe1f5fe), 0.35);
    hills(c, 0.32, 0.06, Color::hex(0x7cb342), seed);
    c.roundedRect(0, c.height() * 0.3, c.width(), c.height() * 0.7, 0);
    c.fillVertical(Color::hex(0x4fc3f7), Color::hex(0x0277bd), c.height() * 0.3, c.height());
    for (int i = 0; i < 30; ++i) {
        const double x = c.width() * noise(seed, i);
        const double y = c.height() * (0.38 + 0.6 * noise(seed + 1, i));
        // Each ripple is a flat arc 0.06 of the width long. Both control points are lifted by 0.01
        // of the height, and a cubic curve reaches three quarters of that, so on a picture 1000
        // high it rises 7.5.
        cairo_move_to(c.cr(), x - c.width() * 0.03, y);
        cairo_curve_to(c.cr(), x - c.width() * 0.01, y - c.height() * 0.01, x + c.width() * 0.01,
                       y - c.height() * 0.01, x + c.width() * 0.03, y);
        c.stroke(colors::white.withAlpha(0.35), c.height() * 0.004);
    }
}

// A shop wall with two shelves; `goods` draws the ware standing on a shelf at (x, y), the i-th.
void shopWithGoods(const Canvas& c, const Color& wall, const Color& stripe,
                   const std::function<void(const Canvas&, double, double, int)>& goods) {
    c.roundedRect(0, 0, c.width(), c.height(), 0);
    c.fill(wall);
    // Each stripe is a 24th of the width and they start a 12th apart, so stripe and bare wall are
    // equally wide.
    for (int i = 0; i < 12; ++i) {
        c.roundedRect(c.width() * i / 12.0, 0, c.width() / 24.0, c.height() * 0.62, 0);
        c.fill(stripe.withAlpha(0.35));
    }
    for (int row = 0; row < 2; ++row) {
        // The shelves lie at 0.22 and 0.42 of the height. `y` is the top edge of the board, so
        // `goods` has to draw upwards from it.
        const double y = c.height() * (0.22 + row * 0.2);
        c.roundedRect(c.width() * 0.05, y, c.width() * 0.9, c.height() * 0.025, 4);
        c.fillStroke(colors::wood, colors::ink, 2);
        for (int i = 0; i < 9; ++i) {
            // Only the column index is passed, so both shelves get the same row of wares. They
            // stand at 0.1 to 0.9 of the width, inside the board's 0.05 to 0.95.
            goods(c, c.width() * (0.1 + i * 0.1), y, i);
        }
    }
    // Counter.
    c.roundedRect(0, c.height() * 0.62, c.width(), c.height() * 0.38, 0);
    c.fillVertical(Color::hex(0xbc8a5f), Color::hex(0x8d5b3a), c.height() * 0.62, c.height());
    // The counter's edge runs from 0.6 to 0.64 and covers the seam at 0.62, where wall and counter
    // meet.
    c.roundedRect(0, c.height() * 0.6, c.width(), c.height() * 0.04, 0);
    c.fill(Color::hex(0x6d4c41));
}

// A sweet shop: candies in jars on the shelves.
void shop(const Canvas& c, const Color& wall, const Color& stripe, int seed) {
    shopWithGoods(c, wall, stripe, [seed](const Canvas& canvas, double x, double y, int i) {
        // The jar is 46 high and starts 46 above the shelf, so it stands on the board. These are
        // fixed canvas units, whereas the shelves follow the size of the picture.
        canvas.roundedRect(x - 18, y - 46, 36, 46, 8);
        canvas.fillStroke(colors::white.withAlpha(0.55), colors::ink.withAlpha(0.5), 2);
        drawCandy(canvas, x, y - 22, 30, seed + i);
    });
}

// A toy shop: toys of every kind in a row on the shelves.
void toyShop(const Canvas& c) {
    shopWithGoods(c, Color::hex(0xb3e5fc), Color::hex(0xffffff),
                  [](const Canvas& canvas, double x, double y, int i) {
                      // Toy numbers start at 1. With nine places on a shelf, i gives toys 1 to 9;
                      // the modulo would only take effect from a twelfth place on.
                      drawToy(canvas, i % 11 + 1, x, y - 24, 40);
                  });
}

void space(const Canvas& c, int seed) {
    c.roundedRect(0, 0, c.width(), c.height(), 0);
    c.fillRadial(Color::hex(0x3949ab), Color::hex(0x0d1030), c.width() * 0.3, c.height() * 0.3,
                 c.width());
    // Four successive seeds drive column, row, size and brightness. A noise of 0.5 gives a star of
    // radius 0.6 + 0.9 = 1.5 and alpha 0.7.
    for (int i = 0; i < 160; ++i) {
        c.circle(c.width() * noise(seed, i), c.height() * noise(seed + 1, i),
                 0.6 + 1.8 * noise(seed + 2, i));
        c.fill(colors::white.withAlpha(0.4 + 0.6 * noise(seed + 3, i)));
    }
    c.circle(c.width() * 0.82, c.height() * 0.22, c.height() * 0.12);
    c.fillStroke(Color::hex(0xffb74d), colors::ink, 3);
    // The ring shares the planet's centre and is stroked after it, so it crosses the front of the
    // disc.
    c.ellipse(c.width() * 0.82, c.height() * 0.22, c.height() * 0.2, c.height() * 0.04);
    c.stroke(Color::hex(0xffe0b2), 6);
    c.circle(c.width() * 0.12, c.height() * 0.8, c.height() * 0.08);
    c.fillStroke(Color::hex(0x80cbc4), colors::ink, 3);
}

void underWater(const Canvas& c, int seed) {
    c.roundedRect(0, 0, c.width(), c.height(), 0);
    c.fillVertical(Color::hex(0x4dd0e1), Color::hex(0x01579b), 0, c.height());
    for (int i = 0; i < 6; ++i) {
        // Shafts of light lean to the right: each is 0.05 of the width across at the top and 0.06
        // at the bottom, where it is shifted by 0.06. The last one starts at 0.9 and leaves the
        // picture at 1.02.
        const double x = c.width() * (0.1 + i * 0.16);
        c.polygon({{x, 0},
                   {x + c.width() * 0.05, 0},
                   {x + c.width() * 0.12, c.height()},
                   {x + c.width() * 0.06, c.height()}});
        c.fill(colors::white.withAlpha(0.06));
    }
    // The sand's crest lies between 0.88 and 0.92 of the height. It comes after the light and
    // before the weeds, which therefore show in front of it.
    hills(c, 0.92, 0.04, Color::hex(0xffe082), seed);
    for (int i = 0; i < 10; ++i) {
        const double x = c.width() * noise(seed, i);
        const double h = c.height() * (0.15 + 0.2 * noise(seed + 1, i));
        cairo_move_to(c.cr(), x, c.height());
        // The control points pull 20 to the left and then 20 to the right, which bends the weed
        // into an S above its root.
        cairo_curve_to(c.cr(), x - 20, c.height() - h * 0.4, x + 20, c.height() - h * 0.7, x,
                       c.height() - h);
        c.stroke(Color::hex(0x2e7d32), 10);
    }
    for (int i = 0; i < 25; ++i) {
        // Seeds from seed + 5 on keep the bubbles apart from the weeds, which use seed and seed +
        // 1.
        drawBubble(c, c.width() * noise(seed + 5, i), c.height() * noise(seed + 6, i),
                   4 + 10 * noise(seed + 7, i), 0.7);
    }
}

void sea(const Canvas& c, int seed) {
    // The sky reaches 0.4 and the water starts at 0.38, so no bare strip is left between them.
    sky(c, Color::hex(0x4fc3f7), Color::hex(0xfff9c4), 0.4);
    clouds(c, 4, seed);
    c.circle(c.width() * 0.85, c.height() * 0.12, c.height() * 0.07);
    c.fill(Color::hex(0xfff176));
    c.roundedRect(0, c.height() * 0.38, c.width(), c.height() * 0.62, 0);
    c.fillVertical(Color::hex(0x29b6f6), Color::hex(0x01579b), c.height() * 0.38, c.height());
    for (int i = 0; i < 6; ++i) {
        // Six rows lie from 0.42 to 0.92 of the height, all below the waterline at 0.38.
        drawWaves(c, i * 1.3, c.height() * (0.42 + i * 0.1), c.height() * 0.01,
                  Color::hex(0xffffff, 0.08));
    }
}

void harbour(const Canvas& c, int seed) {
    sea(c, seed);
    // A wooden quay that recedes towards the sea: its near edge is the bottom of the picture,
    // its far edge, narrower, lies on the water, so that two rows of bags stand on it.
    const double w = c.width();
    const double h = c.height();
    // The far edge at 0.42 lies below the waterline of 0.38 that sea paints, so a strip of water
    // stays visible behind the quay. The near edge is wider than the picture: the left side goes
    // from 0.1 to -0.15 of the width and leaves the frame 0.4 of the way down, at about 0.65 of
    // the height. The planks, board ends and bollards below are all derived from these corners.
    const double farY = h * 0.42;
    const double farLeft = w * 0.1;
    const double farRight = w * 0.9;
    const double nearLeft = -w * 0.15;
    const double nearRight = w * 1.15;
    cairo_move_to(c.cr(), farLeft, farY);
    cairo_line_to(c.cr(), farRight, farY);
    cairo_line_to(c.cr(), nearRight, h);
    cairo_line_to(c.cr(), nearLeft, h);
    cairo_close_path(c.cr());
    c.fillVertical(Color::hex(0x8d6e63), Color::hex(0xbcaaa4), farY, h);
    // Planks from the near edge to the far one.
    constexpr int kPlanks = 16;
    for (int i = 0; i <= kPlanks; ++i) {
        const double share = static_cast<double>(i) / kPlanks;
        cairo_move_to(c.cr(), nearLeft + (nearRight - nearLeft) * share, h);
        cairo_line_to(c.cr(), farLeft + (farRight - farLeft) * share, farY);
    }
    c.stroke(Color::hex(0x6d4c41), 2);
    // Board ends, closer together further away.
    for (double t : {0.12, 0.3, 0.55, 0.85}) {
        // `t` is 0 at the far edge and 1 at the near one, and it also moves the line's ends, so
        // that they stay on the slanting sides. For 0.55 the line lies at 0.42 + 0.58 * 0.55 =
        // 0.739 of the height.
        const double y = farY + (h - farY) * t;
        const double left = farLeft + (nearLeft - farLeft) * t;
        const double right = farRight + (nearRight - farRight) * t;
        cairo_move_to(c.cr(), left, y);
        cairo_line_to(c.cr(), right, y);
    }
    c.stroke(Color::hex(0x6d4c41, 0.7), 2);
    // The far edge's beam and its bollards.
    c.roundedRect(farLeft, farY - h * 0.012, farRight - farLeft, h * 0.024, h * 0.008);
    c.fillStroke(Color::hex(0x5d4037), colors::ink, 2);
    // None in the middle, where the fruit column ends.
    for (double share : {0.05, 0.3, 0.7, 0.95}) {
        // Shares run along the far edge, not the picture: 0.05 stands at 0.1 + 0.8 * 0.05 = 0.14
        // of the width.
        const double x = farLeft + (farRight - farLeft) * share;
        c.roundedRect(x - w * 0.012, farY - h * 0.06, w * 0.024, h * 0.06, 4);
        c.fillStroke(Color::hex(0x5d4037), colors::ink, 2);
    }
}

void rink(const Canvas& c) {
    c.roundedRect(0, 0, c.width(), c.height(), 0);
    c.fill(Color::hex(0x0d47a1));
    // The ice spans 0.15 to 0.98 of the height, so the line and circle at 0.56 lie close to its
    // middle. The blue painted before it remains as the strip above.
    c.roundedRect(c.width() * 0.02, c.height() * 0.15, c.width() * 0.96, c.height() * 0.83,
                  c.height() * 0.15);
    c.fillVertical(Color::hex(0xf5fbff), Color::hex(0xd6ecf7), c.height() * 0.15, c.height(), true);
    c.stroke(Color::hex(0xe53935), 8);
    cairo_move_to(c.cr(), 0, c.height() * 0.56);
    cairo_line_to(c.cr(), c.width(), c.height() * 0.56);
    c.stroke(Color::hex(0xe53935, 0.6), 6);
    c.circle(c.width() / 2, c.height() * 0.56, c.height() * 0.12);
    c.stroke(Color::hex(0x1e88e5, 0.6), 5);
    for (int i = 0; i < 40; ++i) {
        // The dots belong in the strip above the ice: a noise of 0.5 puts one at 0.035 of the
        // height plus 8 units.
        c.circle(c.width() * noise(91, i), c.height() * 0.07 * noise(92, i) + 8, 6);
        c.fill(Color::hex(0xffffff, 0.5));
    }
}

void bambooForest(const Canvas& c, int seed) {
    sky(c, Color::hex(0xc5e1a5), Color::hex(0xf1f8e9), 1.0);
    // The first layer is pale and thin, 0.015 of the width; the second is darker, 0.025 wide and
    // drawn over it, which gives the forest its depth.
    for (int layer = 0; layer < 2; ++layer) {
        for (int i = 0; i < 14; ++i) {
            const double x = c.width() * noise(seed + layer, i);
            const double w = c.width() * (0.015 + 0.01 * layer);
            c.roundedRect(x, 0, w, c.height(), w * 0.4);
            c.fill(Color::hex(layer == 0 ? 0xaed581 : 0x7cb342));
            // Joints fall at one to five sixths of the height; starting at 1 leaves out the top
            // edge.
            for (int k = 1; k < 6; ++k) {
                c.roundedRect(x - 2, c.height() * k / 6.0, w + 4, 5, 2);
                c.fill(Color::hex(layer == 0 ? 0x9ccc65 : 0x558b2f));
            }
        }
    }
    // The ground comes last, to cover the feet of the stalks.
    c.roundedRect(0, c.height() * 0.85, c.width(), c.height() * 0.15, 0);
    c.fill(Color::hex(0x8d6e63));
}

// The ninja's grove: the bamboo forest behind a floor that recedes from the bottom edge to
// beyond the middle, on which three rows of poles stand.
void ninjaGrove(const Canvas& c, int seed) {
    // The floor below starts at 0.42 of the height and so hides the forest's own ground, which
    // starts at 0.85.
    bambooForest(c, seed);
    const double w = c.width();
    const double h = c.height();
    const double far = h * 0.42;
    c.roundedRect(0, far, w, h - far, 0);
    c.fillVertical(Color::hex(0xa1887f), Color::hex(0x6d4c41), far, h);
    for (int i = 0; i < 40; ++i) {
        // One noise value sets both row and size, so spots grow towards the viewer: depth 0 gives
        // 0.008 of the height, 0.5 gives 0.018 and 1 would give 0.028. The seeds start at seed + 5
        // because bambooForest uses seed and seed + 1.
        const double depth = noise(seed + 5, i);
        const double x = w * noise(seed + 6, i);
        const double y = far + (h - far) * depth;
        const double size = h * (0.008 + 0.02 * depth);
        c.ellipse(x, y, size * 1.6, size);
        c.fill(Color::hex(i % 3 == 0 ? 0x8d6e63 : 0x689f38, 0.8));
    }
}

void workshop(const Canvas& c) {
    c.roundedRect(0, 0, c.width(), c.height(), 0);
    c.fillVertical(Color::hex(0x90a4ae), Color::hex(0x546e7a), 0, c.height());
    for (int i = 0; i < 8; ++i) {
        const double x = c.width() * (0.08 + i * 0.12);
        // The radius repeats over three sizes, 0.05, 0.07 and 0.09 of the height.
        c.circle(x, c.height() * 0.18, c.height() * (0.05 + 0.02 * (i % 3)));
        c.stroke(Color::hex(0xb0bec5), 10);
    }
    c.roundedRect(0, c.height() * 0.7, c.width(), c.height() * 0.3, 0);
    c.fill(Color::hex(0x455a64));
    for (int i = 0; i < 20; ++i) {
        // A slanted stripe is half a step wide at top and bottom, with the bottom shifted 0.2 of a
        // step to the left. The other half step stays open, so the floor shows between the yellow
        // and the black.
        c.polygon({{c.width() * i / 20.0, c.height() * 0.7},
                   {c.width() * (i + 0.5) / 20.0, c.height() * 0.7},
                   {c.width() * (i + 0.3) / 20.0, c.height() * 0.74},
                   {c.width() * (i - 0.2) / 20.0, c.height() * 0.74}});
        c.fill(i % 2 == 0 ? Color::hex(0xfdd835) : Color::hex(0x212121));
    }
}

void dojo(const Canvas& c) {
    c.roundedRect(0, 0, c.width(), c.height(), 0);
    c.fill(Color::hex(0xfff3e0));
    for (int i = 0; i <= 8; ++i) {
        // Nine posts stand on the eighths of the width. Each is 12 wide and moved left by 6 to
        // centre it, so half of the first and half of the last fall outside the picture.
        c.roundedRect(c.width() * i / 8.0 - 6, 0, 12, c.height() * 0.72, 0);
        c.fill(Color::hex(0x6d4c41));
    }
    for (int i = 0; i <= 4; ++i) {
        // The rails are 0.18 of the height apart. The fifth falls at 0.72, where the floor begins,
        // and is covered when the floor is painted.
        c.roundedRect(0, c.height() * i * 0.18, c.width(), 8, 0);
        c.fill(Color::hex(0x6d4c41));
    }
    c.circle(c.width() / 2, c.height() * 0.3, c.height() * 0.14);
    c.fill(Color::hex(0xe53935, 0.85));
    c.roundedRect(0, c.height() * 0.72, c.width(), c.height() * 0.28, 0);
    c.fill(Color::hex(0xc8b575));
}

void paintRoom(const Canvas& c) {
    meadow(c, 101);
    static const Color blots[] = {Color::hex(0xe53935, 0.35), Color::hex(0x1e88e5, 0.35),
                                  Color::hex(0xfdd835, 0.4), Color::hex(0x8e24aa, 0.35)};
    for (int i = 0; i < 10; ++i) {
        // Blots start at 0.6 of the height, and a noise of 0.5 gives 0.8, so they lie on the
        // grass. They must follow meadow, which paints the whole picture.
        c.circle(c.width() * noise(111, i), c.height() * (0.6 + 0.4 * noise(112, i)),
                 c.height() * (0.03 + 0.04 * noise(113, i)));
        c.fill(blots[i % 4]);
    }
}

// A night-blue wall, so that the light texts written on it read well, and the toys on the
// floor between the corners' buttons.
void kidsRoom(const Canvas& c) {
    c.roundedRect(0, 0, c.width(), c.height(), 0);
    c.fill(Color::hex(0x3f4f8f));
    for (int i = 0; i < 30; ++i) {
        // The factor 0.7 keeps star centres above the floor, which begins at 0.72 for noise up to
        // 1.
        c.star(c.width() * noise(121, i), c.height() * 0.7 * noise(122, i), 12, 5, 5);
        c.fill(Color::hex(0x6f7fbf));
    }
    c.roundedRect(0, c.height() * 0.72, c.width(), c.height() * 0.28, 0);
    c.fill(Color::hex(0x81c784));
    for (int i = 0; i < 6; ++i) {
        // Toys 1 to 6 stand at 0.2 to 0.8 of the width.
        drawToy(c, i + 1, c.width() * (0.2 + i * 0.12), c.height() * 0.84, 60);
    }
}

void splashScreen(const Canvas& c) {
    meadow(c, 131);
    FrogLook look;
    look.mouth = 0.4;
    drawFrog(c, c.width() / 2, c.height() * 0.55, c.height() * 0.5, look);
    // One small frog for each colour, its symbol taken from the same index so that the pair stays
    // together. The columns are 0.12 apart from 0.08, so an eighth frog would stand at 0.92 and a
    // ninth at 1.04, outside the picture.
    for (int i = 0; i < kFrogColorCount; ++i) {
        FrogLook small;
        small.body = frogColors()[i].color;
        small.symbol = frogColors()[i].symbol;
        drawFrog(c, c.width() * (0.08 + i * 0.12), c.height() * 0.9, c.height() * 0.12, small);
    }
}

// Rank 0 stands for a plain score and shows a star; a positive rank shows a shield with the
// number. The rank also enters the seed, so the meadow is seeded differently for each rank.
void sharePicture(const Canvas& c, int rank) {
    meadow(c, 141 + rank);
    FrogLook look;
    look.mouth = 0.7;
    drawFrog(c, c.width() * 0.3, c.height() * 0.6, c.height() * 0.6, look);
    if (rank > 0) {
        const double s = c.height() * 0.5;
        const double x = c.width() * 0.7;
        const double y = c.height() * 0.45;
        // A shield around (x, y): straight sides down to just below the centre, then a point. On a
        // picture 600 high s is 300, which makes it 228 wide and 246 high.
        c.polygon({{x - s * 0.38, y - s * 0.38},
                   {x + s * 0.38, y - s * 0.38},
                   {x + s * 0.38, y + s * 0.02},
                   {x, y + s * 0.44},
                   {x - s * 0.38, y + s * 0.02}});
        c.fillStroke(colors::gold, colors::ink, s * 0.03);
        c.text(std::to_string(rank), x, y, s * 0.4, colors::white, &colors::ink, s * 0.03);
    } else {
        drawStarShape(c, c.width() * 0.7, c.height() * 0.45, c.height() * 0.25, colors::gold);
    }
}

}  // namespace

void addBackgroundArt(ArtTable& t) {
    // Wraps a drawing that needs nothing from the request. The inner lambda holds its own copy of
    // `draw`, because the table entry outlives this call; a name added again would replace the
    // earlier drawing.
    auto add = [&t](const char* name, std::function<void(const Canvas&)> draw) {
        t[name] = [draw](const Canvas& c, const ArtRequest&) { draw(c); };
    };
    // The loading screen writes its caption on the middle of the grass.
    add("interface_bg.png", [](const Canvas& c) { duskMeadow(c, 1); });
    add("main_screen_bg_1.png", [](const Canvas& c) {
        sky(c, Color::hex(0x4fc3f7), Color::hex(0xe1f5fe), 1.0);
        c.circle(c.width() * 0.15, c.height() * 0.15, c.height() * 0.08);
        c.fill(Color::hex(0xfff176));
        hills(c, 0.6, 0.15, Color::hex(0xaed581), 3);
    });
    // No sky is painted here: above the crest, which lies between 0.05 and 0.35 of the height,
    // only the trees are drawn.
    add("main_screen_bg_2.png", [](const Canvas& c) {
        hills(c, 0.35, 0.3, Color::hex(0x8bc34a), 5);
        for (int i = 0; i < 5; ++i) {
            const double x = c.width() * (0.1 + i * 0.2);
            c.roundedRect(x - 8, c.height() * 0.2, 16, c.height() * 0.2, 4);
            c.fill(Color::hex(0x6d4c41));
            c.circle(x, c.height() * 0.18, c.height() * 0.09);
            c.fill(Color::hex(0x558b2f));
        }
    });
    add("main_screen_bg_3.png", [](const Canvas& c) {
        hills(c, 0.4, 0.25, Color::hex(0x689f38), 7);
        // The hill's crest is no lower than 0.4 of the height, so flowers from 0.5 down stand on
        // it.
        flowers(c, 0.5, 30, 9);
    });
    add("kids_mode_bg.png", kidsRoom);
    add("double_tap_level_bg.png", [](const Canvas& c) { meadow(c, 11); });
    add("boss_1_level_bg.png", dojo);
    add("fruit_level_bg.png", [](const Canvas& c) {
        meadow(c, 21);
        for (int i = 0; i < 4; ++i) {
            const double x = c.width() * (0.1 + i * 0.27);
            c.roundedRect(x - 10, c.height() * 0.3, 20, c.height() * 0.25, 5);
            c.fill(Color::hex(0x6d4c41));
            // The crown spans 0.16 to 0.4 of the height and is drawn after the trunk, whose top at
            // 0.3 it hides.
            c.circle(x, c.height() * 0.28, c.height() * 0.12);
            c.fill(Color::hex(0x43a047));
            for (int k = 0; k < 4; ++k) {
                // i * 4 + k gives each of the 16 fruits its own noise index. A noise of 0.75 moves
                // a fruit 20 to the right of the trunk, 0.25 as far to the left.
                c.circle(x + 40 * (noise(22, i * 4 + k) - 0.5) * 2,
                         c.height() * (0.25 + 0.08 * noise(23, i * 4 + k)), 8);
                c.fill(colors::red);
            }
        }
    });
    add("toys_shop_level_bg.png", toyShop);
    add("water_lily_jump_bg.png", [](const Canvas& c) { pond(c, 31); });
    add("paint_the_frogs_level_bg.png", paintRoom);
    add("space_level_bg.png", [](const Canvas& c) { space(c, 41); });
    add("candy_shop_level_bg.png",
        [](const Canvas& c) { shop(c, Color::hex(0xf8bbd0), Color::hex(0xffffff), 1); });
    add("under_water_level_bg.png", [](const Canvas& c) { underWater(c, 51); });
    add("port_level_bg.png", [](const Canvas& c) { harbour(c, 61); });
    add("surf_level_bg.png", [](const Canvas& c) { sea(c, 71); });
    add("hockey_level_bg.png", rink);
    add("ninja_level_bg.png", [](const Canvas& c) { ninjaGrove(c, 81); });
    add("mechanic_level_bg.png", workshop);
    add("bamboo_level_bg.png", [](const Canvas& c) { bambooForest(c, 91); });
    add("splash.png", splashScreen);
    add("frog_loading.png", [](const Canvas& c) {
        FrogLook look;
        look.mouth = 0.3;
        // Sized by the width, unlike the frogs of the splash and share pictures, which follow the
        // height.
        drawFrog(c, c.width() / 2, c.height() * 0.55, c.width() * 0.8, look);
    });
    add("share_score.png", [](const Canvas& c) { sharePicture(c, 0); });
    // The table is keyed by the full name, so the same drawing needs an entry for each extension.
    add("share_score.jpg", [](const Canvas& c) { sharePicture(c, 0); });
    // Set without `add`, because the rank to draw comes from the request's index; the one entry
    // serves the whole family.
    t["share_rank_%i.png"] = [](const Canvas& c, const ArtRequest& r) { sharePicture(c, r.index); };
}

}  // namespace content
