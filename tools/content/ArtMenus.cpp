// Main screen, clothes, kids mode, level ribbon, score screen, missions and the time bar.
#include "tools/content/Art.h"
#include "tools/content/ArtKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

namespace {

// Builds the table of menu pictures: addMenuArt stores one drawing function under each picture
// name, and the helpers above it either draw a shared motif or return a ready-made function for
// several names. Nothing is painted while the table is being filled; a stored function paints when
// it is called with a canvas and a request. Sizes are mostly fractions of the canvas's width or
// height, so a picture keeps its layout when its canvas changes size. Numbered pictures share one
// entry and differ by the request's index, counted from 1 where it picks from a palette, or by its
// progress. Later shapes cover earlier ones, so the order of drawing calls is part of each design.
constexpr double pi = std::numbers::pi;
const Color kBody = colors::frogGreen;

// The returned function holds its own copies of the colour and icon, because it runs long after
// this call has ended. The icon takes half the shorter side, so it also fits a button that isn't
// square.
ArtFunction roundButton(Color color, Icon icon) {
    return [color, icon](const Canvas& c, const ArtRequest&) {
        drawRoundButton(c, color);
        drawIcon(c, icon, c.width() / 2, c.height() / 2, std::min(c.width(), c.height()) * 0.5);
    };
}

// A panel on a post; `panelShare` of the height is the panel.
void signBoard(const Canvas& c, const Color& color, double panelShare = 0.66) {
    const double w = c.width();
    const double h = c.height();
    // The post comes first so that the panel hides its top. Its start and height always add up to
    // the full canvas: with a share of 0.66 it starts at 0.60 and is 0.40 high, while the panel
    // reaches from 0.04 to 0.70 and covers the first tenth.
    c.roundedRect(w * 0.46, h * (panelShare - 0.06), w * 0.08, h * (1.06 - panelShare), w * 0.02);
    c.fillStroke(colors::wood.shade(-0.2), colors::ink, h * 0.03);
    drawPanel(c, w * 0.03, h * 0.04, w * 0.94, h * panelShare, color);
}

// Left and right curtains made with the same colour are mirror images: the noise depends only on
// the leaf's number, and `left` merely flips the inset and the sign of the angle.
void mask(const Canvas& c, bool left, const Color& color) {
    // A side curtain of leaves that frames the screen. The picture is as wide as the screen's
    // background and laid over its middle, so the leaves keep to a band at one edge and the
    // rest stays clear.
    const double band = c.width() * 300.0 / 1150.0;
    const double h = c.height();
    for (int i = 0; i < 14; ++i) {
        // Dividing by 13 rather than 14 puts the first leaf on the top edge and the last on the
        // bottom edge, so the curtain has no gap at either end.
        const double y = h * i / 13.0;
        // With noise between 0 and 1 a leaf's centre lies 0.05 to 0.40 of the band from the edge.
        // Its half length is 0.42, so even a level leaf stays within 0.82 of the band.
        const double inset = band * (0.05 + 0.35 * noise(31, i));
        const double x = left ? inset : c.width() - inset;
        // Each leaf is drawn around its own origin. Without the matching restore, the shift and
        // turn would add up from leaf to leaf.
        c.save();
        c.translate(x, y);
        c.rotate((left ? 1 : -1) * (0.4 + noise(32, i)));
        c.ellipse(0, 0, band * 0.42, band * 0.17);
        c.fillStroke(color.shade(noise(33, i) * 0.3 - 0.15), color.shade(-0.5), band * 0.02);
        c.restore();
    }
}

// Draws in a box of w by h whose top-left corner is the current origin, so the caller moves the
// canvas first. `index` must be at least 1, since the palette is read at index - 1.
void tshirt(const Canvas& c, int index, double w, double h) {
    static const Color palette[] = {
        Color::hex(0xe53935), Color::hex(0x1e88e5), Color::hex(0xfdd835), Color::hex(0x8e24aa),
        Color::hex(0xfb8c00), Color::hex(0x00897b), Color::hex(0x6d4c41), Color::hex(0xec407a),
        Color::hex(0x3949ab), Color::hex(0x7cb342), Color::hex(0x546e7a), Color::hex(0xffb300),
        Color::hex(0x5e35b1), Color::hex(0xd81b60), Color::hex(0x212121)};
    // The colours repeat after fifteen: shirt 1 and shirt 16 are both the first red, and the stars
    // and the printed number tell them apart.
    const Color shirt = palette[(index - 1) % 15];
    c.polygon({{w * 0.3, h * 0.05},
               {w * 0.42, h * 0.12},
               {w * 0.58, h * 0.12},
               {w * 0.7, h * 0.05},
               {w * 0.97, h * 0.3},
               {w * 0.85, h * 0.48},
               {w * 0.76, h * 0.4},
               {w * 0.76, h * 0.95},
               {w * 0.24, h * 0.95},
               {w * 0.24, h * 0.4},
               {w * 0.15, h * 0.48},
               {w * 0.03, h * 0.3}});
    c.fillStroke(shirt, colors::ink, h * 0.04);
    // Higher ranks wear more stars.
    const int stars = 1 + (index - 1) / 5;
    // Centres the row for any count. Three stars get offsets of -0.16, 0 and 0.16 and stand at
    // 0.34, 0.50 and 0.66 of the width; two stand at 0.42 and 0.58. Dividing by 2.0 keeps the half
    // step that integer division would drop.
    for (int i = 0; i < stars; ++i) {
        drawStarShape(c, w * (0.5 + (i - (stars - 1) / 2.0) * 0.16), h * 0.55, h * 0.11,
                      colors::white);
    }
    // The dark outline keeps the white number readable on the pale shirts, such as the yellow one.
    c.text(std::to_string(index), w * 0.5, h * 0.8, h * 0.2, colors::white, &colors::ink, h * 0.02);
}

// Like tshirt, draws from the current origin in a box of w by h and needs an index of at least 1.
void shoes(const Canvas& c, int index, double w, double h) {
    static const Color palette[] = {Color::hex(0xe53935), Color::hex(0x1e88e5),
                                    Color::hex(0x43a047), Color::hex(0xfdd835),
                                    Color::hex(0x8e24aa)};
    // Five colours serve all the ranks, and every further round of five shifts the shade by -0.1.
    // Index 7 takes the second colour with a shade of -0.1, index 12 the same colour with -0.2.
    const Color color = palette[(index - 1) % 5].shade(-0.1 * ((index - 1) / 5));
    for (int side = 0; side < 2; ++side) {
        // Each shoe is 0.42 of the width, so the pair leaves a margin of 0.04 at both sides and a
        // gap of 0.08 in the middle.
        const double x = side == 0 ? w * 0.04 : w * 0.54;
        c.roundedRect(x, h * 0.15, w * 0.42, h * 0.7, h * 0.3);
        c.fillStroke(color, colors::ink, h * 0.06);
        c.roundedRect(x, h * 0.62, w * 0.42, h * 0.25, h * 0.1);
        c.fillStroke(colors::white, colors::ink, h * 0.05);
        // One to three laces in turn: index 1 gives two, index 2 three and index 3 one. The lines
        // gather in one cairo path, and the single stroke after the loop paints them together.
        for (int l = 0; l < index % 3 + 1; ++l) {
            cairo_move_to(c.cr(), x + w * (0.1 + l * 0.06), h * 0.25);
            cairo_line_to(c.cr(), x + w * (0.14 + l * 0.06), h * 0.45);
        }
        c.stroke(colors::white, h * 0.05);
    }
}

// `type` chooses the motif in the middle, while `step` sets the colour of the ring and the number
// of dots under the motif.
void missionIcon(const Canvas& c, int type, int step) {
    const double s = std::min(c.width(), c.height());
    const double x = c.width() / 2;
    const double y = c.height() / 2;
    static const Color stepColors[] = {Color::hex(0xb87333), Color::hex(0xc0c0c0),
                                       Color::hex(0xf7c531), Color::hex(0x3fc6f0),
                                       Color::hex(0xb36bff)};
    // The clamp keeps the lookup inside the five colours: step 1 gives the first, step 5 the last,
    // and a step beyond 5 keeps the last. The dots further down use the unclamped step.
    const Color ring = stepColors[std::clamp(step - 1, 0, 4)];
    c.circle(x, y, s * 0.46);
    c.fillStroke(Color::hex(0xfff8e1), ring.shade(-0.2), s * 0.07);
    // The ring's inner edge lies 0.425 of `s` from the centre (0.46 less half of the 0.07 line),
    // so a motif half of `s` across stays clear of it.
    const double g = s * 0.5;
    // An array of kFrogColorCount entries; the cases below read entries 3 and 0, so reordering
    // that table changes these icons.
    const FrogColor* frogs = frogColors();
    switch (type) {
        case 1:
            drawIcon(c, Icon::Check, x, y, g);
            break;
        case 2:
            drawIcon(c, Icon::Cards, x, y, g);
            break;
        case 3:
            drawIcon(c, Icon::Leaderboard, x, y, g);
            break;
        case 4:
            drawIcon(c, Icon::Missions, x, y, g);
            break;
        case 5:
            drawStarShape(c, x, y, g * 0.5, colors::gold);
            break;
        case 6:
            drawIcon(c, Icon::Achievement, x, y, g);
            break;
        case 7:
            drawIcon(c, Icon::Plus, x, y, g);
            break;
        case 8: {
            FrogLook boss;
            // The same brown as the first colour of the ribbon's bosses in addMenuArt; change both
            // together to keep the two pictures alike.
            boss.body = Color::hex(0x8d6e63);
            drawFrog(c, x, y, g * 1.2, boss);
            break;
        }
        case 9: {
            FrogLook look;
            look.body = frogs[3].color;
            drawFrog(c, x, y, g * 1.2, look);
            break;
        }
        case 10: {
            FrogLook look;
            look.body = frogs[0].color;
            // Each frog is 0.8 of `g` wide and stands a quarter of `g` off the centre, so they
            // overlap by 0.3 of `g`, with the right one in front.
            drawFrog(c, x - g * 0.25, y, g * 0.8, look);
            drawFrog(c, x + g * 0.25, y, g * 0.8, look);
            break;
        }
        case 11:
            // The fruit's name is handed to drawFruit exactly as spelled here, so a corrected
            // spelling would be a different name to it.
            drawFruit(c, "aple", x, y, g);
            break;
        case 12:
            drawCandy(c, x, y, g, 1);
            break;
        case 13:
            drawFruit(c, "banana", x, y, g);
            break;
        case 14:
            drawCandy(c, x, y, g, 4);
            break;
        case 15:
            drawBubble(c, x, y, g * 0.45, 1);
            break;
        case 16: {
            // The flat green ellipse goes down first so that the frog sits on top of it.
            c.ellipse(x, y + g * 0.2, g * 0.5, g * 0.22);
            c.fillStroke(Color::hex(0x43a047), colors::ink, s * 0.03);
            FrogLook look;
            drawFrog(c, x, y - g * 0.1, g * 0.7, look);
            break;
        }
        case 17:
            drawToy(c, 3, x, y, g);
            break;
        // Of the types that addMenuArt registers, 1 to 18, only 18 ends up here. A new type
        // without a case of its own would get this same picture of a frog in front of waves.
        default: {
            drawWaves(c, 0, y + g * 0.2, g * 0.05, colors::water);
            FrogLook look;
            drawFrog(c, x, y - g * 0.05, g * 0.8, look);
        }
    }
    // One dot for each step, centred like the stars on a shirt: step 2 puts them 0.06 of `s` to
    // the left and right of the middle. They come last so that a large motif can't hide them.
    for (int i = 0; i < step; ++i) {
        c.circle(x + (i - (step - 1) / 2.0) * s * 0.12, y + s * 0.38, s * 0.045);
        c.fillStroke(colors::gold, colors::ink, s * 0.015);
    }
}

}  // namespace

// Adds the entries to the caller's table; assigning to a name that is already there replaces its
// function. A name with %i or %.4i stands for a numbered series, drawn by one function that reads
// the request. The names are keys, so their spelling, and even the space in one of them, must stay
// as the users of the table write it.
void addMenuArt(ArtTable& t) {
    t["interface_left_mask_bg.png"] = [](const Canvas& c, const ArtRequest&) {
        mask(c, true, Color::hex(0x43a047));
    };
    t["interface_right_mask_bg.png"] = [](const Canvas& c, const ArtRequest&) {
        mask(c, false, Color::hex(0x43a047));
    };
    t["select_level_left_mask_bg.png"] = [](const Canvas& c, const ArtRequest&) {
        mask(c, true, Color::hex(0x2e7d32));
    };
    t["select_level_right_mask_bg.png"] = [](const Canvas& c, const ArtRequest&) {
        mask(c, false, Color::hex(0x2e7d32));
    };

    t["main_screen_sky_%i.png"] = [](const Canvas& c, const ArtRequest& r) {
        // Each cloud is a little wider than the one before: index 1 asks for 0.85 of the canvas's
        // width and index 4 for all of it. The limit of 2.1 times the height keeps a wide cloud
        // from growing too tall for a low canvas.
        const double w = c.width() * (0.8 + 0.05 * r.index);
        drawCloud(c, c.width() / 2, c.height() * 0.55, std::min(w, c.height() * 2.1),
                  colors::white.withAlpha(0.92));
    };
    t["main_screen_logo.png"] = [](const Canvas& c, const ArtRequest&) {
        // An emblem rather than a word: a crowned frog on a ribbon.
        const double w = c.width();
        const double h = c.height();
        // Ribbon, frog, crown and stars are layered from back to front. Moving the ribbon further
        // down would cover the frog's lower half.
        drawRibbon(c, w * 0.05, h * 0.55, w * 0.9, h * 0.4, colors::red);
        FrogLook look;
        look.mouth = 0.5;
        drawFrog(c, w / 2, h * 0.42, h * 0.7, look);
        // The crown's points must stay near the top edge: the middle one touches it at 0, so a
        // higher crown would be cut off.
        c.polygon({{w * 0.42, h * 0.12},
                   {w * 0.44, h * 0.02},
                   {w * 0.47, h * 0.09},
                   {w * 0.5, h * 0.0},
                   {w * 0.53, h * 0.09},
                   {w * 0.56, h * 0.02},
                   {w * 0.58, h * 0.12}});
        c.fillStroke(colors::gold, colors::ink, h * 0.015);
        // The stars stand at 0.20, 0.35, 0.50, 0.65 and 0.80 of the width, evenly about the
        // middle.
        for (int i = 0; i < 5; ++i) {
            drawStarShape(c, w * (0.2 + i * 0.15), h * 0.75, h * 0.06, colors::gold);
        }
    };
    t["main_screen_settings_button.png"] = roundButton(Color::hex(0x607d8b), Icon::Settings);
    // Every part of the frog is drawn in its place on one canvas of the body's size, so that
    // the parts line up when the screen lays them with one anchor at one point; the eyes sit
    // at the middle, where the blink goes.
    t["main_screen_frog_shadow.png"] = [](const Canvas& c, const ArtRequest&) {
        c.ellipse(c.width() * 0.5, c.height() * 0.95, c.width() * 0.46, c.height() * 0.045);
        c.fill(colors::black.withAlpha(0.25));
    };
    t["main_screen_frog_back_paw.png"] = [](const Canvas& c, const ArtRequest&) {
        c.ellipse(c.width() * 0.17, c.height() * 0.86, c.width() * 0.12, c.height() * 0.07);
        c.fillStroke(kBody.shade(-0.2), colors::ink, c.height() * 0.012);
    };
    t["main_screen_frog_back_paws.png"] = [](const Canvas& c, const ArtRequest&) {
        // `side` takes the values -1 and 1 only, which puts the paws at 0.25 and 0.75 of the
        // width. The cup's handles and the stars on the boss ribbon use the same loop.
        for (int side = -1; side <= 1; side += 2) {
            c.ellipse(c.width() * (0.5 + side * 0.25), c.height() * 0.91, c.width() * 0.13,
                      c.height() * 0.055);
            c.fillStroke(kBody.shade(-0.2), colors::ink, c.height() * 0.012);
        }
    };
    t["main_screen_frog_front_paw.png"] = [](const Canvas& c, const ArtRequest&) {
        // Here `w` and `h` are the size of the limb, not of the canvas. After the translate, all
        // positions count from the limb's top-left corner at 0.70 and 0.66 of the canvas.
        const double w = c.width() * 0.13;
        const double h = c.height() * 0.2;
        c.save();
        c.translate(c.width() * 0.7, c.height() * 0.66);
        c.roundedRect(w * 0.3, h * 0.05, w * 0.4, h * 0.7, w * 0.2);
        c.fillStroke(kBody, colors::ink, w * 0.06);
        // The toes are centred at 0.8 of the limb's height, just past the arm's end at 0.75, and
        // are drawn after it so that they cover its rounded end.
        for (int i = 0; i < 3; ++i) {
            c.circle(w * (0.25 + i * 0.25), h * 0.8, w * 0.14);
            c.fillStroke(kBody.shade(0.15), colors::ink, w * 0.05);
        }
        c.restore();
    };
    t["main_screen_frog_body.png"] = [](const Canvas& c, const ArtRequest&) {
        const double w = c.width();
        const double h = c.height();
        c.ellipse(w / 2, h * 0.7, w * 0.44, h * 0.27);
        // The light spot lies up and to the left of the body's centre, which makes the body look
        // round. The final `true` keeps the ellipse as the current path, so the stroke on the next
        // line can outline it.
        c.fillRadial(kBody.shade(0.3), kBody, w * 0.4, h * 0.62, w * 0.5, true);
        c.stroke(colors::ink, w * 0.02);
        c.ellipse(w / 2, h * 0.76, w * 0.28, h * 0.15);
        c.fill(kBody.shade(0.55));
        cairo_move_to(c.cr(), w * 0.36, h * 0.6);
        // The curve doesn't reach its control points: they lie at 0.66 of the height, but the
        // lowest point of the smile is at 0.645, three quarters of the way from 0.60.
        cairo_curve_to(c.cr(), w * 0.44, h * 0.66, w * 0.56, h * 0.66, w * 0.64, h * 0.6);
        c.stroke(colors::ink, w * 0.02);
        // The same eyes as the blink's first frame, at the middle.
        drawFrogEyes(c, w / 2, h / 2, 150 * 0.98, kBody, 0);
    };
    t["main_screen_frog_blink_%.4i.png"] = [](const Canvas& c, const ArtRequest& r) {
        // Open, closing, shut, opening.
        const double p = r.progress();
        // Rises and falls in a straight line: progress 0 gives 0, 0.25 gives 0.5, 0.5 gives 1
        // (shut), 0.75 gives 0.5 and 1 gives 0 again.
        const double blink = p < 0.5 ? p * 2 : (1 - p) * 2;
        // The first frame is held fully open whatever its progress, because it has to match the
        // eyes painted on the body.
        drawFrogEyes(c, c.width() / 2, c.height() / 2, c.width() * 0.98, kBody,
                     r.index == 1 ? 0 : blink);
    };
    t["main_screen_tap_to_start.png"] = [](const Canvas& c, const ArtRequest&) {
        signBoard(c, colors::buttonGreen);
    };
    // The post is tall: the grass in front of the sign hides its foot.
    t["main_screen_best_score_bg.png"] = [](const Canvas& c, const ArtRequest&) {
        // With a share of 0.62 the panel ends at 0.66 of the height, which leaves 0.34 for the
        // post instead of the usual 0.30.
        signBoard(c, colors::wood, 0.62);
    };
    t["main_screen_best_score_front_grass.png"] = [](const Canvas& c, const ArtRequest&) {
        const double w = c.width();
        const double h = c.height();
        // The blades stand 1/39 of the width apart and are 0.04 wide at the foot, so neighbours
        // overlap and the bottom edge shows no gaps. With noise between 0 and 1 they are from half
        // to the full height of the canvas.
        for (int i = 0; i < 40; ++i) {
            const double x = w * i / 39.0;
            const double tall = h * (0.5 + 0.5 * noise(41, i));
            c.polygon({{x - w * 0.02, h},
                       {x + w * 0.01 * (noise(42, i) - 0.5), h - tall},
                       {x + w * 0.02, h}});
            c.fill(colors::grass.shade(noise(43, i) * 0.3 - 0.2));
        }
    };

    // On the frog's canvas: the t-shirt on the belly, the shoes on the feet.
    t["tshirt_%i.png"] = [](const Canvas& c, const ArtRequest& r) {
        c.save();
        // The shirt's box runs from 0.30 to 0.70 of the width and from 0.64 to 0.92 of the height.
        // These fractions belong to the body's canvas and must follow any change to the body's
        // shape.
        c.translate(c.width() * 0.3, c.height() * 0.64);
        tshirt(c, r.index, c.width() * 0.4, c.height() * 0.28);
        c.restore();
    };
    t["shoes_%i.png"] = [](const Canvas& c, const ArtRequest& r) {
        c.save();
        // The shoes' box runs from 0.20 to 0.80 of the width and from 0.86 to 0.98 of the height,
        // so its upper part overlaps the bottom of the shirt's box.
        c.translate(c.width() * 0.2, c.height() * 0.86);
        shoes(c, r.index, c.width() * 0.6, c.height() * 0.12);
        c.restore();
    };

    t["kids_mode_button.png"] = roundButton(Color::hex(0x26a69a), Icon::Kids);
    t["kids_mode_image.png"] = [](const Canvas& c, const ArtRequest&) {
        const double w = c.width();
        const double h = c.height();
        c.roundedRect(0, 0, w, h, h * 0.08);
        c.fillVertical(colors::sky.shade(0.3), colors::sky, 0, h);
        c.roundedRect(0, h * 0.7, w, h * 0.3, 0);
        c.fill(colors::grass);
        FrogLook look;
        look.mouth = 0.7;
        drawFrog(c, w * 0.5, h * 0.56, h * 0.55, look);
        // The toys are drawn after the frog and so lie in front wherever they meet it.
        drawToy(c, 1, w * 0.18, h * 0.78, h * 0.25);
        drawToy(c, 2, w * 0.82, h * 0.78, h * 0.25);
        drawToy(c, 4, w * 0.2, h * 0.3, h * 0.22);
    };
    t["universal_help_image.png"] = [](const Canvas& c, const ArtRequest&) {
        const double w = c.width();
        const double h = c.height();
        drawPanel(c, 0, 0, w, h, Color::hex(0x4fc3f7));
        c.circle(w / 2, h / 2, h * 0.28);
        c.fillStroke(colors::white, colors::ink, h * 0.02);
        drawIcon(c, Icon::Play, w / 2 + h * 0.03, h / 2, h * 0.3);
    };
    t["kids_mode_ frog_win_%.4i.png"] = [](const Canvas& c, const ArtRequest& r) {
        const double p = r.progress();
        // The absolute value used below turns one sine wave into two hops, highest at progress
        // 0.25 and 0.75. At those moments the mouth is fully open, the body stretched by 0.4 and
        // the centre raised from 0.58 to 0.48 of the height.
        const double hop = std::sin(p * 2 * pi);
        FrogLook look;
        look.mouth = 0.5 + 0.5 * std::abs(hop);
        look.squash = -0.4 * std::abs(hop);
        // The lean crosses zero at the top of each hop and on each landing. Together with the hop
        // it is also zero at progress 0 and 1, so the two ends of the run show the same pose.
        look.lean = 0.15 * std::sin(p * 4 * pi);
        drawFrog(c, c.width() / 2, c.height() * (0.58 - 0.1 * std::abs(hop)), c.width() * 0.75,
                 look);
        for (int i = 0; i < 6; ++i) {
            // Six stars stand 60 degrees apart and turn by 180 degrees over the run. That is three
            // whole places, so at progress 1 they cover the same spots as at 0 and a repeat shows
            // no jump.
            const double a = i * pi / 3 + p * pi;
            c.star(c.width() / 2 + std::cos(a) * c.width() * 0.4,
                   c.height() * 0.45 + std::sin(a) * c.height() * 0.35, c.width() * 0.04,
                   c.width() * 0.016, 5);
            c.fill(colors::gold.withAlpha(0.9));
        }
    };

    t["level_ribbon_dot.png"] = [](const Canvas& c, const ArtRequest&) {
        c.circle(c.width() / 2, c.height() / 2, c.width() * 0.4);
        c.fillStroke(colors::cream, colors::wood.shade(-0.3), c.width() * 0.12);
    };
    t["level_ribbon_holder_big.png"] = [](const Canvas& c, const ArtRequest&) {
        const double s = c.width();
        // A dark wooden plate in a gold rim: the ribbon's numbers are light.
        c.circle(s / 2, s / 2, s * 0.44);
        // The gradient starts off the centre, at 0.4, for a highlight at the upper left, and keeps
        // the path for the gold rim.
        c.fillRadial(colors::wood.shade(0.1), colors::wood.shade(-0.45), s * 0.4, s * 0.4, s * 0.5,
                     true);
        c.stroke(colors::gold, s * 0.07);
    };
    t["level_ribbon_holder.png"] = [](const Canvas& c, const ArtRequest&) {
        const double s = c.width();
        c.circle(s / 2, s / 2, s * 0.44);
        c.fillStroke(colors::cream, colors::wood.shade(-0.3), s * 0.07);
    };
    t["level_ribbon_boss_%i.png"] = [](const Canvas& c, const ArtRequest& r) {
        static const Color bosses[] = {Color::hex(0x8d6e63), Color::hex(0x37474f),
                                       Color::hex(0x1e88e5), Color::hex(0xff8f00),
                                       Color::hex(0x6a1b9a)};
        const double s = c.width();
        c.circle(s / 2, s / 2, s * 0.46);
        c.fillStroke(colors::red, colors::ink, s * 0.05);
        FrogLook look;
        // Bosses count from 1, and the colours start over at boss 6.
        look.body = bosses[(r.index - 1) % 5];
        drawFrog(c, s / 2, s * 0.52, s * 0.7, look);
    };

    t["score_screen_button_replay.png"] = roundButton(colors::buttonGreen, Icon::Replay);
    // The share button carries its word, so no icon.
    t["score_screen_button_share.png"] = [](const Canvas& c, const ArtRequest&) {
        drawRoundButton(c, colors::buttonBlue);
    };
    t["score_screen_cup_bg.png"] = [](const Canvas& c, const ArtRequest&) {
        const double w = c.width();
        const double h = c.height();
        c.polygon({{w * 0.2, h * 0.08},
                   {w * 0.8, h * 0.08},
                   {w * 0.72, h * 0.55},
                   {w * 0.58, h * 0.66},
                   {w * 0.42, h * 0.66},
                   {w * 0.28, h * 0.55}});
        // The gradient ends at 0.7 of the height, just below the bowl's bottom at 0.66, so the
        // bowl gets nearly the whole range from light to dark. The path is kept for the outline.
        c.fillVertical(colors::gold.shade(0.4), colors::gold.shade(-0.15), 0, h * 0.7, true);
        c.stroke(colors::ink, h * 0.015);
        for (int side = -1; side <= 1; side += 2) {
            // Starts a fresh path: otherwise cairo_arc would draw a line from any current point to
            // the arc's start. Each arc is the outer half of a circle, from pi/2 to 3*pi/2 at the
            // left and from -pi/2 to pi/2 at the right.
            cairo_new_sub_path(c.cr());
            cairo_arc(c.cr(), w * (0.5 + side * 0.32), h * 0.25, h * 0.1,
                      side < 0 ? pi / 2 : -pi / 2, side < 0 ? 3 * pi / 2 : pi / 2);
            c.stroke(colors::ink, h * 0.05);
            // The same arc again, since the stroke has used up the first. The gold line of 0.03
            // over the dark one of 0.05 leaves a dark rim of 0.01 of the height on both sides.
            cairo_new_sub_path(c.cr());
            cairo_arc(c.cr(), w * (0.5 + side * 0.32), h * 0.25, h * 0.1,
                      side < 0 ? pi / 2 : -pi / 2, side < 0 ? 3 * pi / 2 : pi / 2);
            c.stroke(colors::gold, h * 0.03);
        }
        // The stem and the foot share one path and one fillStroke. The stem ends at 0.80 of the
        // height, exactly where the foot begins, so the two join without a gap.
        c.roundedRect(w * 0.44, h * 0.66, w * 0.12, h * 0.14, h * 0.02);
        c.roundedRect(w * 0.3, h * 0.8, w * 0.4, h * 0.14, h * 0.03);
        c.fillStroke(colors::wood, colors::ink, h * 0.015);
        // The score's plaque: the light title and number stand on it.
        c.roundedRect(w * 0.31, h * 0.09, w * 0.38, h * 0.44, h * 0.06);
        c.fillStroke(Color::hex(0x4e342e, 0.92), colors::gold.shade(-0.3), h * 0.012);
    };
    t["score_screen_best_score_bg.png"] = [](const Canvas& c, const ArtRequest&) {
        // Light, under its dark words.
        drawRibbon(c, 0, 0, c.width(), c.height(), Color::hex(0xffd54f));
    };
    t["score_screen_bonus_bg.png"] = [](const Canvas& c, const ArtRequest&) {
        const double h = c.height();
        // The margins and the corner radius follow the height alone. The radius of 0.4 is half of
        // the bar's 0.8, so the ends stay half circles however wide the canvas is. The counter and
        // timer holders are built the same way.
        c.roundedRect(h * 0.05, h * 0.1, c.width() - h * 0.1, h * 0.8, h * 0.4);
        c.fillStroke(Color::hex(0x4e342e, 0.85), colors::gold, h * 0.05);
    };
    t["yummy_%i.png"] = [](const Canvas& c, const ArtRequest& r) {
        const double s = c.width();
        // Only odd numbers reach this list, yet they use all of it: 1, 3, 5, 7 and 9 read entries
        // 0, 2, 4, 1 and 3. Even numbers give a candy whose kind is the number itself.
        static const char* fruits[] = {"strawberrie", "orange", "grapes", "lemon", "plum"};
        if (r.index % 2 == 0) {
            drawCandy(c, s / 2, s / 2, s * 0.9, r.index);
        } else {
            drawFruit(c, fruits[(r.index - 1) % 5], s / 2, s / 2, s * 0.9);
        }
    };
    t["score_screen_facebook_icon.png"] = [](const Canvas& c, const ArtRequest&) {
        const double s = c.width();
        c.circle(s / 2, s / 2, s * 0.44);
        c.fill(Color::hex(0x90caf9));
        // Head and shoulders form one path, so a single fill paints both.
        c.circle(s / 2, s * 0.4, s * 0.16);
        c.ellipse(s / 2, s * 0.78, s * 0.28, s * 0.2);
        c.fill(colors::white);
    };
    t["score_screen_facebook_icon_holder.png"] = [](const Canvas& c, const ArtRequest&) {
        const double s = c.width();
        c.circle(s / 2, s / 2, s * 0.45);
        // Only a ring, from 0.41 to 0.49 of the width, with a clear middle. Laid over an icon of
        // the same size it covers the edge of the icon's disc at 0.44.
        c.stroke(colors::wood, s * 0.08);
    };
    t["score_screen_facebook_icon_crown.png"] = [](const Canvas& c, const ArtRequest&) {
        const double w = c.width();
        const double h = c.height();
        c.polygon({{w * 0.05, h * 0.9},
                   {w * 0.1, h * 0.2},
                   {w * 0.3, h * 0.55},
                   {w * 0.5, h * 0.05},
                   {w * 0.7, h * 0.55},
                   {w * 0.9, h * 0.2},
                   {w * 0.95, h * 0.9}});
        c.fillStroke(colors::gold, colors::ink, h * 0.06);
    };
    t["fb_crown_%.4i.png"] = [](const Canvas& c, const ArtRequest& r) {
        // A glint sweeping across the crown.
        const double w = c.width();
        const double h = c.height();
        // The glint moves from 0.1 to 0.9 of the width. Its brightness follows a half sine wave:
        // the band goes from 0.2 up to 0.7 at the middle and back, the star from 0.3 to 1 and
        // back.
        const double x = w * (0.1 + 0.8 * r.progress());
        c.polygon({{x - w * 0.08, h}, {x + w * 0.04, h}, {x + w * 0.14, 0}, {x + w * 0.02, 0}});
        c.fill(colors::white.withAlpha(0.2 + 0.5 * std::sin(pi * r.progress())));
        c.star(x, h * 0.3, h * 0.2, h * 0.06, 4);
        c.fill(colors::white.withAlpha(0.3 + 0.7 * std::sin(pi * r.progress())));
    };

    t["missions_gems.png"] = [](const Canvas& c, const ArtRequest&) {
        const double s = c.width();
        // The two lower gems come first so that the upper, slightly larger one lies in front of
        // both.
        drawGem(c, s * 0.35, s * 0.6, s * 0.5);
        drawGem(c, s * 0.65, s * 0.6, s * 0.5);
        drawGem(c, s * 0.5, s * 0.38, s * 0.55);
    };
    t["mission_holder.png"] = [](const Canvas& c, const ArtRequest&) {
        drawPanel(c, 0, 0, c.width(), c.height(), Color::hex(0x7a5234));
    };
    t["mission_holder_light.png"] = [](const Canvas& c, const ArtRequest&) {
        drawPanel(c, 0, 0, c.width(), c.height(), Color::hex(0xffe0a0));
    };
    t["mission_icon_shadow.png"] = [](const Canvas& c, const ArtRequest&) {
        c.circle(c.width() / 2, c.height() / 2, c.width() * 0.48);
        // The gradient runs out at 0.5 of the width, just beyond the circle's 0.48, so the shadow
        // has almost vanished at its edge and shows no hard rim.
        c.fillRadial(colors::black.withAlpha(0.35), colors::black.withAlpha(0), c.width() / 2,
                     c.height() / 2, c.width() * 0.5);
    };
    t["reward_holder.png"] = [](const Canvas& c, const ArtRequest&) {
        drawPanel(c, 0, 0, c.width(), c.height(), Color::hex(0x8d6e63));
    };
    // Returns the drawing function for one card. The inner lambda must capture by value: it stays
    // in the table after addMenuArt has returned, when references to these parameters would
    // dangle.
    auto missionCard = [](Color color, Icon icon) {
        return [color, icon](const Canvas& c, const ArtRequest&) {
            const double w = c.width();
            const double h = c.height();
            c.roundedRect(w * 0.05, h * 0.04, w * 0.9, h * 0.92, w * 0.1);
            c.fillVertical(color.shade(0.3), color, 0, h, true);
            c.stroke(colors::ink, w * 0.05);
            drawIcon(c, icon, w / 2, h / 2, w * 0.6);
        };
    };
    t["mission_card_extra_energy.png"] = missionCard(Color::hex(0xec407a), Icon::Cake);
    t["mission_card_craft_time.png"] = missionCard(Color::hex(0x26a69a), Icon::Clock);
    t["mission_card_rank_boost.png"] = missionCard(Color::hex(0x7e57c2), Icon::Achievement);
    t["reward_couner_holder.png"] = [](const Canvas& c, const ArtRequest&) {
        const double h = c.height();
        c.roundedRect(h * 0.05, h * 0.1, c.width() - h * 0.1, h * 0.8, h * 0.4);
        c.fillStroke(colors::red, colors::white, h * 0.08);
    };
    t["mission_card_level_%i.png"] = [](const Canvas& c, const ArtRequest& r) {
        const double w = c.width();
        const double h = c.height();
        c.roundedRect(w * 0.03, h * 0.08, w * 0.94, h * 0.84, h * 0.3);
        c.fillStroke(colors::ink.withAlpha(0.8), colors::gold, h * 0.08);
        // As many stars as the card's level, centred about the middle: level 2 puts them at 0.41
        // and 0.59 of the width.
        for (int i = 0; i < r.index; ++i) {
            c.star(w * (0.5 + (i - (r.index - 1) / 2.0) * 0.18), h / 2, h * 0.3, h * 0.13, 5);
            c.fill(colors::gold);
        }
    };
    t["claim_button.png"] = [](const Canvas& c, const ArtRequest&) {
        drawPillButton(c, colors::buttonGreen);
    };
    t["mission_done_icon.png"] = [](const Canvas& c, const ArtRequest&) {
        const double s = c.width();
        c.circle(s / 2, s / 2, s * 0.45);
        c.fillStroke(colors::buttonGreen, colors::white, s * 0.06);
        drawIcon(c, Icon::Check, s / 2, s / 2, s * 0.65);
    };
    t["google_play_button.png"] = roundButton(colors::buttonGreen, Icon::Achievement);
    for (int type = 1; type <= 18; ++type) {
        // The type is written into the name here, while %i stays as it is for the step. `type` is
        // captured by value so that each of the 18 functions keeps its own number after the loop
        // has moved on.
        t["mission_icon_" + std::to_string(type) + "_%i.png"] =
            [type](const Canvas& c, const ArtRequest& r) { missionIcon(c, type, r.index); };
    }

    t["timer_holder.png"] = [](const Canvas& c, const ArtRequest&) {
        const double h = c.height();
        c.roundedRect(h * 0.05, h * 0.08, c.width() - h * 0.1, h * 0.84, h * 0.42);
        c.fillStroke(Color::hex(0x3e2723), colors::wood, h * 0.08);
    };
    t["timer_boss_progress_bg.png"] = [](const Canvas& c, const ArtRequest&) {
        const double h = c.height();
        c.roundedRect(h * 0.05, h * 0.08, c.width() - h * 0.1, h * 0.84, h * 0.42);
        c.fillStroke(Color::hex(0x4a148c), colors::red, h * 0.08);
    };
    t["timer_number_bg.png"] = [](const Canvas& c, const ArtRequest&) {
        const double h = c.height();
        // The seconds are printed in a light colour across its middle: no icon.
        c.roundedRect(h * 0.05, h * 0.05, c.width() - h * 0.1, h * 0.9, h * 0.3);
        c.fillStroke(Color::hex(0x3e2723), colors::wood, h * 0.08);
    };
    // Like missionCard, makes a function that owns its colour. The bars differ only in that colour
    // and have no outline, so the fill reaches the edges of the canvas.
    auto bar = [](Color color) {
        return [color](const Canvas& c, const ArtRequest&) {
            const double h = c.height();
            c.roundedRect(0, 0, c.width(), h, h / 2);
            c.fillVertical(color.shade(0.35), color.shade(-0.15), 0, h);
            // A translucent white strip near the top gives the gloss. It is inset by 0.3 of the
            // height at both ends to stay within the rounded corners.
            c.roundedRect(h * 0.3, h * 0.12, c.width() - h * 0.6, h * 0.25, h * 0.12);
            c.fill(colors::white.withAlpha(0.35));
        };
    };
    t["timer_progress_bar_green.png"] = bar(Color::hex(0x43c63a));
    t["timer_progress_bar_orange.png"] = bar(Color::hex(0xf7931e));
    t["timer_progress_bar_blue.png"] = bar(Color::hex(0x2f8fe8));
    t["timer_chek_bg.png"] = [](const Canvas& c, const ArtRequest&) {
        const double s = c.width();
        c.roundedRect(s * 0.06, s * 0.06, s * 0.88, s * 0.88, s * 0.18);
        c.fillStroke(colors::cream, colors::wood, s * 0.08);
    };
    t["timer_chek.png"] = [](const Canvas& c, const ArtRequest&) {
        // The tick is a picture of its own, so the box above can be shown with or without it.
        drawIcon(c, Icon::Check, c.width() / 2, c.height() / 2, c.width() * 0.95);
    };
    t["boss_bg.png"] = [](const Canvas& c, const ArtRequest&) {
        drawRibbon(c, 0, c.height() * 0.1, c.width(), c.height() * 0.8, Color::hex(0xb71c1c));
        for (int side = -1; side <= 1; side += 2) {
            // The stars stand at 0.17 and 0.83 of the width but are sized by the height, so a
            // wider ribbon spreads them apart without enlarging them. drawSymbol is used because,
            // unlike drawStarShape, it takes an outline colour.
            drawSymbol(c, Symbol::Star, c.width() * (0.5 + side * 0.33), c.height() * 0.42,
                       c.height() * 0.25, colors::gold, colors::ink);
        }
    };
}

}  // namespace content
