// The five bosses and their props: sumo, hockey, ninja, mechanic and the bamboo sensei.
#include "tools/content/Art.h"
#include "tools/content/ArtKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

namespace {

// Fills a table that maps picture names, some of them numbered patterns, to functions that paint
// them. addBossArt only registers those functions, so painting starts when one is called with a
// canvas and a request. An animated entry turns the request's index or progress into a pose value
// such as blink, swing, mouth or crack, then hands it to a helper that draws that pose. The
// helpers measure nearly everything as shares of the canvas size and paint back to front, so the
// order of calls decides what covers what. The still and animated pictures of one character mostly
// share a helper, which keeps them aligned when one replaces the other.
constexpr double pi = std::numbers::pi;
const Color kSumo = Color::hex(0x8d6e63);
const Color kHockey = Color::hex(0x42a5f5);
const Color kNinja = Color::hex(0x455a64);
const Color kMechanic = Color::hex(0x9ccc65);
const Color kSensei = Color::hex(0x9575cd);

// The sumo's eyes sit at the middle of its picture, where the level lays the blink frames
// over them; both are drawn from these numbers so that the blink covers the eyes exactly.
constexpr double kSumoPictureWidth = 420;
constexpr double kSumoSizeShare = 0.78;
// Goes to drawFrog as the squash for the body and is applied by hand in sumoEyes and in the height
// sum in sumo, so all three follow a change made here.
constexpr double kSumoSquash = 0.35;

// Gives 420 * 0.78 = 327.6. It comes from the constant rather than the canvas, so a canvas of
// another size, such as the one for the blink frames, still gets eyes of the same size.
double sumoWidth() {
    return kSumoPictureWidth * kSumoSizeShare;
}

void sumoEyes(const Canvas& c, double x, double y, double blink) {
    c.save();
    c.translate(x, y);
    // Repeats for the eyes alone the stretch the squashed body gets: 1.0525 times as wide and 0.93
    // times as high at a squash of 0.35. Scaling after the translate keeps x, y as the fixed
    // point.
    c.scaleBy(1 + kSumoSquash * 0.15, 1 - kSumoSquash * 0.2);
    drawFrogEyes(c, 0, 0, sumoWidth(), kSumo, blink);
    c.restore();
}

// Places the frog so that its eyes, not its body, land on the middle of the picture. With s = 420
// the centre drops by 0.2 * 327.6 * 0.93, about 61, to y = 271. The belt hangs from that y, while
// the hair is measured from the eye line at s / 2.
void sumo(const Canvas& c) {
    const double s = c.width();
    const double w = sumoWidth();
    // drawFrog puts the eyes 0.2 of the frog's size above its centre, squashed vertically.
    const double y = s / 2 + 0.2 * w * (1 - kSumoSquash * 0.2);
    FrogLook look;
    look.body = kSumo;
    look.squash = kSumoSquash;
    look.cheeks = true;
    drawFrog(c, s / 2, y, w, look);
    // Belt and knot of hair.
    c.roundedRect(s / 2 - w * 0.38, y + w * 0.115, w * 0.76, w * 0.095, w * 0.03);
    c.fillStroke(Color::hex(0xc62828), colors::ink, w * 0.012);
    c.roundedRect(s / 2 - w * 0.053, y + w * 0.073, w * 0.105, w * 0.21, w * 0.02);
    c.fillStroke(Color::hex(0xc62828), colors::ink, w * 0.012);
    c.ellipse(s / 2, s / 2 - w * 0.2, w * 0.063, w * 0.053);
    c.fillStroke(colors::ink, colors::ink, w * 0.01);
}

// `blow` from 0 to 1: the goalkeeper puffs at a puck coming in from the left, mouth wide and
// gusts streaming from it.
void hockeyBoss(const Canvas& c, double swing, double blow = 0) {
    const double w = c.width();
    const double h = c.height();
    // The stick.
    c.save();
    // Makes the grip the origin, so the swing turns shaft and blade together around it. A positive
    // angle turns clockwise on a canvas whose y grows downwards, which carries the blade to the
    // left. The stick is painted before the frog, so the body overlaps it.
    c.translate(w * 0.8, h * 0.55);
    c.rotate(swing);
    c.roundedRect(-w * 0.025, -h * 0.05, w * 0.05, h * 0.42, w * 0.02);
    c.fillStroke(Color::hex(0x8d6e63), colors::ink, w * 0.012);
    c.roundedRect(-w * 0.12, h * 0.33, w * 0.14, h * 0.06, w * 0.02);
    c.fillStroke(Color::hex(0x8d6e63), colors::ink, w * 0.012);
    c.restore();
    FrogLook look;
    look.body = kHockey;
    look.mouth = blow;
    drawFrog(c, w / 2, h * 0.55, w * 0.8, look);
    // Helmet with a cage.
    cairo_new_sub_path(c.cr());
    cairo_arc(c.cr(), w / 2, h * 0.36, w * 0.34, pi, 2 * pi);
    c.fillStroke(Color::hex(0xeceff1), colors::ink, w * 0.015);
    // Four bars at 0.3, 0.43, 0.56 and 0.69 of the width are gathered into one path and stroked
    // together after the loop.
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(c.cr(), w * (0.3 + i * 0.13), h * 0.36);
        cairo_line_to(c.cr(), w * (0.3 + i * 0.13), h * 0.5);
    }
    c.stroke(Color::hex(0x90a4ae), w * 0.015);
    // Pads.
    for (int side = -1; side <= 1; side += 2) {
        c.roundedRect(w * (0.5 + side * 0.22) - w * 0.09, h * 0.68, w * 0.18, h * 0.24, w * 0.04);
        c.fillStroke(colors::white, colors::ink, w * 0.012);
    }
    // Below this threshold no gusts are drawn, so the still and idle pictures, which leave blow at
    // 0, show none.
    if (blow > 0.05) {
        for (int i = -1; i <= 1; ++i) {
            const double y = h * (0.57 + 0.06 * i);
            cairo_move_to(c.cr(), w * 0.36, y);
            // Only the end point moves with blow: it reaches 0.19 of the width at half strength
            // and 0.04 at full. The last term lifts the upper gust's end and lowers the lower
            // one's, so the three fan out.
            cairo_curve_to(c.cr(), w * 0.25, y - h * 0.03, w * 0.15, y + h * 0.03,
                           w * (0.34 - 0.3 * blow), y + h * 0.02 * i);
        }
        c.stroke(Color::hex(0xe1f5fe, 0.9), w * 0.025);
    }
}

void ninjaFrog(const Canvas& c) {
    const double w = c.width();
    const double h = c.height();
    FrogLook look;
    look.body = kNinja;
    drawFrog(c, w / 2, h * 0.55, w * 0.85, look);
    c.roundedRect(w * 0.14, h * 0.3, w * 0.72, h * 0.07, w * 0.02);
    c.fillStroke(Color::hex(0xd32f2f), colors::ink, w * 0.01);
    // Both tails of the headband are added to the path before the single fillStroke, so they share
    // one fill and outline.
    c.polygon({{w * 0.84, h * 0.32}, {w * 0.98, h * 0.25}, {w * 0.95, h * 0.35}});
    c.polygon({{w * 0.84, h * 0.35}, {w * 0.97, h * 0.42}, {w * 0.92, h * 0.45}});
    c.fillStroke(Color::hex(0xd32f2f), colors::ink, w * 0.01);
}

void bamboo(const Canvas& c, double crack) {
    const double w = c.width();
    const double h = c.height();
    const Color green = Color::hex(0x7cb342);
    const int segments = 5;
    for (int i = 0; i < segments; ++i) {
        const double y = h * i / segments;
        double dx = 0;
        double rot = 0;
        // Only the top two segments move. At crack 1 the first shifts right by 0.72 of the width
        // and the second by 0.48, both turned by 0.6 radians and raised by 0.2 of the height; at 0
        // the stalk stands straight.
        if (crack > 0 && i < 2) {
            dx = w * 0.6 * crack * (i == 0 ? 1.2 : 0.8);
            rot = 0.6 * crack;
        }
        c.save();
        c.translate(w / 2 + dx, y + h / segments / 2 - h * 0.2 * crack * (i < 2 ? 1 : 0));
        c.rotate(rot);
        // The origin is the segment's centre, so it turns about its own middle. Trimming 2 units
        // at each end leaves a gap of 4 between neighbours, which the dark joint drawn below
        // bridges, as it ends 2 units past the segment's edge.
        c.roundedRect(-w * 0.3, -h / segments / 2 + 2, w * 0.6, h / segments - 4, w * 0.08);
        c.fillVertical(green.shade(0.2), green.shade(-0.15), -h / segments / 2, h / segments / 2,
                       true);
        c.stroke(colors::ink, w * 0.03);
        c.roundedRect(-w * 0.34, h / segments / 2 - 6, w * 0.68, 8, 3);
        c.fill(green.shade(-0.35));
        c.restore();
    }
}

// A ninja's pole: a short bamboo stump with a cut top, standing on its own shadow so that the
// poles of the three rows read apart. `crack` 0…1 breaks the upper half away to the right.
void ninjaPole(const Canvas& c, double crack) {
    const double w = c.width();
    const double h = c.height();
    const Color green = Color::hex(0x7cb342);
    c.ellipse(w / 2, h * 0.96, w * 0.45, h * 0.035);
    c.fill(colors::black.withAlpha(0.3));
    constexpr int kSegments = 4;
    const double top = h * 0.08;
    // The stalk fills the height from 0.08 to 0.95, so each of the four segments takes 0.2175 of
    // it. The room above is for the cut face, and the foot ends just above the centre of the
    // shadow.
    const double segment = (h * 0.95 - top) / kSegments;
    for (int i = 0; i < kSegments; ++i) {
        const bool breaks = i < 2;
        c.save();
        // The factor 2 - i sends the top piece twice as far as the one under it: at crack 1 their
        // centres lie at 1.5 and 1.0 of the width, so the top one's centre has left the picture.
        // The lower two segments stay put.
        c.translate(w / 2 + (breaks ? w * 0.5 * crack * (2 - i) : 0),
                    top + segment * (i + 0.5) - (breaks ? h * 0.15 * crack : 0));
        c.rotate(breaks ? 0.8 * crack : 0);
        c.roundedRect(-w * 0.28, -segment / 2 + 1, w * 0.56, segment - 2, w * 0.08);
        c.fillVertical(green.shade(0.2), green.shade(-0.15), -segment / 2, segment / 2, true);
        c.stroke(colors::ink, 2);
        c.roundedRect(-w * 0.32, segment / 2 - 3, w * 0.64, 5, 2);
        c.fill(green.shade(-0.35));
        // Drawn inside the top segment's own transform, so the cut face travels and tilts with
        // that piece when it breaks away.
        if (i == 0) {
            // The cut face on top.
            c.ellipse(0, -segment / 2 + 2, w * 0.28, h * 0.03);
            c.fillStroke(Color::hex(0xdcedc8), colors::ink, 2);
        }
        c.restore();
    }
}

// Ids count from 1 and the six shapes repeat, so id 7 is a circle again. The coloured piece and
// its shadow both come through here with the same id, which makes their outlines match.
void sorterShape(const Canvas& c, int id, const Color& fill, const Color& outline) {
    const double s = c.width();
    const double x = s / 2;
    const double y = s / 2;
    switch ((id - 1) % 6) {
        case 0:
            c.circle(x, y, s * 0.4);
            break;
        case 1:
            c.roundedRect(s * 0.12, s * 0.12, s * 0.76, s * 0.76, s * 0.05);
            break;
        case 2:
            c.polygon({{x, s * 0.08}, {s * 0.92, s * 0.86}, {s * 0.08, s * 0.86}});
            break;
        case 3:
            c.star(x, y + s * 0.03, s * 0.44, s * 0.2, 5);
            break;
        case 4: {
            std::vector<std::pair<double, double>> hex;
            // Corners sit 60 degrees apart starting at angle 0, so the hexagon has a point at the
            // left and right and flat edges at the top and bottom.
            for (int i = 0; i < 6; ++i) {
                hex.push_back(
                    {x + std::cos(i * pi / 3) * s * 0.42, y + std::sin(i * pi / 3) * s * 0.42});
            }
            c.polygon(hex);
            break;
        }
        default:
            // drawSymbol takes both colours itself, so this case returns early instead of reaching
            // the shared fillStroke below.
            drawSymbol(c, Symbol::Heart, x, y, s * 0.9, fill, outline);
            return;
    }
    c.fillStroke(fill, outline, s * 0.04);
}

void arrow(const Canvas& c, double angle, const Color& color, int mark) {
    const double s = c.width();
    c.circle(s / 2, s / 2, s * 0.45);
    c.fillStroke(color, colors::ink, s * 0.05);
    c.save();
    c.translate(s / 2, s / 2);
    c.rotate(angle);
    // The arrow is outlined pointing right around the origin, so angle 0 means right and, with y
    // growing downwards, pi / 2 means down.
    c.polygon({{-s * 0.28, -s * 0.1},
               {s * 0.02, -s * 0.1},
               {s * 0.02, -s * 0.24},
               {s * 0.3, 0},
               {s * 0.02, s * 0.24},
               {s * 0.02, s * 0.1},
               {-s * 0.28, s * 0.1}});
    c.fillStroke(colors::white, colors::ink, s * 0.04);
    c.restore();
    // The badge comes after restore, so it stays upright in the upper right corner whichever way
    // the arrow points. A positive mark gives a check, a negative one a cross and 0 nothing.
    if (mark > 0) {
        drawIcon(c, Icon::Check, s * 0.78, s * 0.22, s * 0.35);
    } else if (mark < 0) {
        drawIcon(c, Icon::Cross, s * 0.78, s * 0.22, s * 0.3);
    }
}

void sensei(const Canvas& c, double mouth) {
    const double w = c.width();
    const double h = c.height();
    FrogLook look;
    look.body = kSensei;
    look.mouth = mouth;
    // The eyes are partly closed at rest and open fully once the mouth passes 0.1, so in the
    // swallowing frames they snap open and shut rather than easing.
    look.blink = mouth > 0.1 ? 0 : 0.6;
    drawFrog(c, w / 2, h * 0.55, w * 0.85, look);
    // Beard and a little hat.
    c.polygon({{w * 0.4, h * 0.62}, {w * 0.6, h * 0.62}, {w * 0.5, h * 0.9}});
    c.fillStroke(colors::white, colors::ink, w * 0.01);
    c.polygon({{w * 0.3, h * 0.2}, {w * 0.7, h * 0.2}, {w * 0.5, h * 0.02}});
    c.fillStroke(Color::hex(0xffca28), colors::ink, w * 0.012);
}

}  // namespace

void addBossArt(ArtTable& t) {
    t["boss_1_level_boss.png"] = [](const Canvas& c, const ArtRequest&) { sumo(c); };
    t["boss_1_level_boss_blink_idle%.4i.png"] = [](const Canvas& c, const ArtRequest& r) {
        // Blinks only within the last four frames. With last = 20, frames 17 to 20 give 0, 0.87,
        // 0.87 and 0, so the eyes are open at both ends and the loop joins up. Dividing by 3.0
        // keeps the fraction that integer division would drop.
        const double blink = r.index >= r.last - 3 ? std::sin((r.last - r.index) / 3.0 * pi) : 0;
        sumoEyes(c, c.width() / 2, c.height() / 2, blink);
    };
    t["boss_1_tap_effect.png"] = [](const Canvas& c, const ArtRequest&) {
        const double s = c.width();
        c.star(s / 2, s / 2, s * 0.48, s * 0.22, 9);
        c.fillStroke(Color::hex(0xfff176), Color::hex(0xff7043), s * 0.04);
    };
    t["hockey_level_puck.png"] = [](const Canvas& c, const ArtRequest&) {
        const double s = c.width();
        // The darker ellipse sits a tenth of the width lower than the one painted over it, and the
        // strip left showing reads as the puck's edge.
        c.ellipse(s / 2, s * 0.56, s * 0.44, s * 0.3);
        c.fill(Color::hex(0x212121));
        c.ellipse(s / 2, s * 0.46, s * 0.44, s * 0.3);
        c.fillStroke(Color::hex(0x424242), colors::black, s * 0.03);
    };
    t["hockey_level_boss.png"] = [](const Canvas& c, const ArtRequest&) { hockeyBoss(c, 0); };
    t["hockey_level_idle_%.4i.png"] = [](const Canvas& c, const ArtRequest& r) {
        c.save();
        // Sway and stick share one sine, so they move in step. It is 0 at progress 0, 0.5 and 1,
        // where the pose equals the still picture.
        c.translate(c.width() * 0.04 * std::sin(r.progress() * 2 * pi), 0);
        hockeyBoss(c, 0.15 * std::sin(r.progress() * 2 * pi));
        c.restore();
    };
    t["hockey_level_gate.png"] = [](const Canvas& c, const ArtRequest&) {
        const double w = c.width();
        const double h = c.height();
        for (int i = 0; i <= 12; ++i) {
            // Multiplying by 0.88 first makes the division by 12 a floating-point one; i / 12 on
            // its own would be 0 for all but the last line.
            cairo_move_to(c.cr(), w * (0.06 + 0.88 * i / 12), h * 0.1);
            cairo_line_to(c.cr(), w * (0.06 + 0.88 * i / 12), h * 0.95);
        }
        for (int i = 0; i <= 5; ++i) {
            cairo_move_to(c.cr(), w * 0.06, h * (0.1 + 0.85 * i / 5));
            cairo_line_to(c.cr(), w * 0.94, h * (0.1 + 0.85 * i / 5));
        }
        // The whole net is stroked as one path, so the translucent lines do not get brighter where
        // they cross. The posts and bar follow, covering the net's outer edge.
        c.stroke(colors::white.withAlpha(0.8), h * 0.015);
        cairo_move_to(c.cr(), w * 0.05, h * 0.98);
        cairo_line_to(c.cr(), w * 0.05, h * 0.08);
        cairo_line_to(c.cr(), w * 0.95, h * 0.08);
        cairo_line_to(c.cr(), w * 0.95, h * 0.98);
        c.stroke(Color::hex(0xe53935), h * 0.06);
    };
    t["hockey_level_blow_%.4i.png"] = [](const Canvas& c, const ArtRequest& r) {
        // Played on the goalkeeper itself, so drawn as large as its picture.
        hockeyBoss(c, 0, std::sin(r.progress() * pi));
    };
    t["hockey_kick_effect%.4i.png"] = [](const Canvas& c, const ArtRequest& r) {
        drawBurst(c, r.progress(), colors::white, 6);
    };
    t["bamboo_broken_%.4i.png"] = [](const Canvas& c, const ArtRequest& r) {
        // Frame 1 is the whole pole; then the top breaks away.
        ninjaPole(c, r.index == 1 ? 0 : r.progress());
    };
    t["ninja_level_ninja_frog.png"] = [](const Canvas& c, const ArtRequest&) { ninjaFrog(c); };
    t["mechanic_level_sorter_dropshadow.png"] = [](const Canvas& c, const ArtRequest&) {
        const double s = c.width();
        c.circle(s / 2, s / 2, s * 0.48);
        // The fade reaches zero alpha at the circle's own radius, so the shadow has no visible
        // rim.
        c.fillRadial(colors::black.withAlpha(0.4), colors::black.withAlpha(0), s / 2, s / 2,
                     s * 0.48);
    };
    t["mechanic_level_sorter_%i.png"] = [](const Canvas& c, const ArtRequest& r) {
        // Uses the same step of six as sorterShape, so each shape keeps its colour: index 1 is a
        // red circle, 2 a blue square. The index must be at least 1 to stay inside the table.
        static const Color colorsOf[] = {Color::hex(0xe53935), Color::hex(0x1e88e5),
                                         Color::hex(0xfdd835), Color::hex(0x43a047),
                                         Color::hex(0x8e24aa), Color::hex(0xfb8c00)};
        sorterShape(c, r.index, colorsOf[(r.index - 1) % 6], colors::ink);
    };
    t["mechanic_level_sorter_shadow_%i.png"] = [](const Canvas& c, const ArtRequest& r) {
        sorterShape(c, r.index, Color::hex(0x3e2723, 0.75), Color::hex(0x3e2723));
    };
    t["mechanic_idle_0001.png"] = [](const Canvas& c, const ArtRequest&) {
        const double w = c.width();
        const double h = c.height();
        FrogLook look;
        look.body = kMechanic;
        drawFrog(c, w / 2, h * 0.58, w * 0.85, look);
        // Cap and a wrench.
        cairo_new_sub_path(c.cr());
        cairo_arc(c.cr(), w / 2, h * 0.36, w * 0.3, pi, 2 * pi);
        c.fillStroke(Color::hex(0xff8f00), colors::ink, w * 0.012);
        c.roundedRect(w * 0.5, h * 0.33, w * 0.35, h * 0.04, w * 0.02);
        c.fillStroke(Color::hex(0xff8f00), colors::ink, w * 0.01);
        c.save();
        c.translate(w * 0.82, h * 0.65);
        // A negative angle leans the top of the wrench to the left. The round head is drawn in the
        // same turned frame, so it stays on the end of the handle.
        c.rotate(-0.6);
        c.roundedRect(-w * 0.03, -h * 0.15, w * 0.06, h * 0.3, w * 0.02);
        c.fillStroke(Color::hex(0xb0bec5), colors::ink, w * 0.01);
        c.circle(0, -h * 0.16, w * 0.07);
        c.fillStroke(Color::hex(0xb0bec5), colors::ink, w * 0.01);
        c.restore();
    };
    t["mechanic_level_box_for_frog.png"] = [](const Canvas& c, const ArtRequest&) {
        const double w = c.width();
        const double h = c.height();
        c.roundedRect(w * 0.04, h * 0.2, w * 0.92, h * 0.76, w * 0.04);
        c.fillVertical(Color::hex(0x90a4ae), Color::hex(0x546e7a), h * 0.2, h, true);
        c.stroke(colors::ink, w * 0.015);
        for (int i = 0; i < 4; ++i) {
            c.circle(w * (0.12 + i * 0.25), h * 0.3, w * 0.02);
            c.fill(colors::ink);
        }
    };
    // Plain stalks: the level hangs each one's arrow sign on it.
    t["bamboo_level_bamboo_%i.png"] = [](const Canvas& c, const ArtRequest&) { bamboo(c, 0); };
    const struct {
        const char* name;
        double angle;
    } arrows[] = {{"left", pi}, {"down", pi / 2}, {"up", -pi / 2}, {"right", 0}};
    for (const auto& a : arrows) {
        // Copied by value into the three functions below, since they run after this loop and its
        // array are gone.
        const double angle = a.angle;
        // Each direction registers three names from this base: plain in orange, _true in green
        // with a check and _false in red with a cross.
        const std::string base = std::string("bamboo_level_") + a.name;
        t[base + ".png"] = [angle](const Canvas& c, const ArtRequest&) {
            arrow(c, angle, colors::buttonOrange, 0);
        };
        t[base + "_true.png"] = [angle](const Canvas& c, const ArtRequest&) {
            arrow(c, angle, colors::buttonGreen, 1);
        };
        t[base + "_false.png"] = [angle](const Canvas& c, const ArtRequest&) {
            arrow(c, angle, colors::red, -1);
        };
    }
    t["bamboo_level_sensei.png"] = [](const Canvas& c, const ArtRequest&) { sensei(c, 0); };
    t["bamboo_level_sensei_swallows_%.4i.png"] = [](const Canvas& c, const ArtRequest& r) {
        sensei(c, std::sin(r.progress() * pi));
    };
    t["bamboo_level_stone.png"] = [](const Canvas& c, const ArtRequest&) {
        c.ellipse(c.width() / 2, c.height() * 0.55, c.width() * 0.46, c.height() * 0.4);
        c.fillVertical(Color::hex(0xbdbdbd), Color::hex(0x616161), 0, c.height(), true);
        c.stroke(colors::ink, c.height() * 0.04);
    };
    t["bamboo_level_sensei_speedline.png"] = [](const Canvas& c, const ArtRequest&) {
        for (int i = 0; i < 7; ++i) {
            const double y = c.height() * (0.15 + i * 0.12);
            // The lines share their right end, while the left end varies with noise for each line,
            // so the streaks differ in length.
            cairo_move_to(c.cr(), c.width() * (0.05 + 0.3 * noise(81, i)), y);
            cairo_line_to(c.cr(), c.width() * 0.95, y);
            c.stroke(colors::white.withAlpha(0.8), c.height() * 0.03);
        }
    };
    t["bamboo_level_candy.png"] = [](const Canvas& c, const ArtRequest&) {
        drawCandy(c, c.width() / 2, c.height() / 2, c.width() * 0.9, 1);
    };
}

}  // namespace content
