// The lily-jump, under-water and surf levels.
#include "tools/content/Art.h"
#include "tools/content/ArtKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

namespace {

constexpr double pi = std::numbers::pi;

void lilyPad(const Canvas& c, double x, double y, double w, double h, const Color& color) {
    cairo_t* cr = c.cr();
    c.save();
    c.translate(x, y);
    // The pad is built as a unit circle under a stretched matrix. cairo keeps the path across
    // restore(), so the outline is then stroked with an even pen instead of one that is squashed
    // along with the pad.
    c.scaleBy(w / 2, h / 2);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, 0);
    // The arc starts 0.35 radians after the top and stops 0.1 before it. Together with the lines
    // to the centre this leaves a notch of 0.45 radians, slightly right of the top.
    cairo_arc(cr, 0, 0, 1, -pi / 2 + 0.35, 3 * pi / 2 - 0.1);
    cairo_close_path(cr);
    c.restore();
    c.fillStroke(color, colors::ink, h * 0.04);
    for (int i = 0; i < 5; ++i) {
        // The five veins run from 0.8 to 5.0 radians past the top, which keeps them clear of the
        // notch, and they end at 80% of the pad's radius.
        const double a = -pi / 2 + 0.8 + i * 1.05;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::cos(a) * w * 0.4, y + std::sin(a) * h * 0.4);
    }
    c.stroke(color.shade(-0.3), h * 0.025);
}

void jumpingFrog(const Canvas& c, const ArtRequest& r) {
    const double s = c.width();
    FrogLook look;
    if (r.index >= 20) {
        // The splash: the frog sinks into a ring of water.
        const double p = (r.index - 20) / 9.0;
        c.save();
        c.translate(0, s * 0.3 * p);
        look.squash = 0.3;
        look.mouth = 0.8;
        // The clip is set in the shifted coordinates, so its height shrinks by just as much as the
        // frog has moved down. On the picture the waterline stays at 0.62s: at p = 1 that is 0.3s
        // + 0.32s. The frog sinks behind a fixed edge.
        c.roundedRect(0, 0, s, s * (0.62 - 0.3 * p), 0);
        cairo_clip(c.cr());
        drawFrog(c, s / 2, s * 0.5, s * 0.75, look);
        // Restoring also drops the clip, without which the ring and the drops would be cut off at
        // the waterline.
        c.restore();
        c.ellipse(s / 2, s * 0.72, s * (0.2 + 0.25 * p), s * (0.06 + 0.06 * p));
        c.stroke(colors::white.withAlpha(1 - p * 0.8), s * 0.04);
        for (int i = 0; i < 6; ++i) {
            // Angles from pi to 2 pi point to the upper half, since y grows downwards. The extra
            // sine of p lifts the drops and brings them back down while they spread and shrink to
            // nothing.
            const double a = pi + i * pi / 5;
            c.circle(s / 2 + std::cos(a) * s * 0.35 * p,
                     s * 0.65 + std::sin(a) * s * 0.4 * std::sin(p * pi), s * 0.035 * (1 - p));
            c.fill(Color::hex(0xb3e5fc));
        }
        return;
    }
    const double p = r.progress();
    const double hop = std::sin(p * pi);
    // The frog crouches before p = 0.2 and again after 0.85. In between the value is negative and
    // follows the hop, down to -0.6 at the top of the jump, where the frog is 0.18s above its
    // start.
    look.squash = p < 0.2 ? 0.5 : (p > 0.85 ? 0.4 : -0.6 * hop);
    look.mouth = 0.4 * hop;
    drawFrog(c, s / 2, s * (0.58 - 0.18 * hop), s * 0.75, look);
}

// The surf frog's picture is this wide; its body is this share of it.
constexpr double kSurfFrogSide = 180;
// surfFrog() and the blink frames both use this share, so that the separately drawn eyes fit the
// frog; keep it in one place.
constexpr double kSurfFrogBody = 0.72;

void surfFrog(const Canvas& c, double mouth, double lean, double blink) {
    const double s = c.width();
    // The board comes first so that the frog stands on it. Its gradient runs from 0.74s to 0.9s,
    // the ellipse's own top and bottom.
    c.ellipse(s / 2, s * 0.82, s * 0.45, s * 0.08);
    c.fillVertical(Color::hex(0xff7043), Color::hex(0xd84315), s * 0.74, s * 0.9, true);
    c.stroke(colors::ink, s * 0.02);
    FrogLook look;
    look.mouth = mouth;
    look.lean = lean;
    look.blink = blink;
    drawFrog(c, s / 2, s * 0.5, s * kSurfFrogBody, look);
}

}  // namespace

void addWaterLevelArt(ArtTable& t) {
    t["frog-jump-ribbit%.4i.png"] = [](const Canvas& c, const ArtRequest& r) {
        FrogLook look;
        const double p = r.progress();
        // Cutting off the negative half of the sine gives one ribbit in the first half, strongest
        // at p = 0.25, and rest in the second. The pouch below follows the same curve and so moves
        // with the mouth.
        look.mouth = std::max(0.0, std::sin(p * 2 * pi)) * 0.4;
        // The throat pouch swells on the ribbit.
        drawFrog(c, c.width() / 2, c.height() * 0.58, c.width() * 0.75, look);
        const double pouch = std::max(0.0, std::sin(p * 2 * pi));
        // The threshold skips the pouch while it is tiny or has no size at all, as it does through
        // the whole resting half.
        if (pouch > 0.05) {
            c.ellipse(c.width() / 2, c.height() * 0.63, c.width() * 0.14 * pouch,
                      c.width() * 0.1 * pouch);
            c.fillStroke(Color::hex(0xfff59d), colors::ink, c.width() * 0.015);
        }
    };
    t["frog-jump%.4i.png"] = jumpingFrog;
    t["waves%.4i.png"] = [](const Canvas& c, const ArtRequest& r) {
        const double phase = r.progress() * 2 * pi;
        drawWaves(c, phase, c.height() * 0.45, c.height() * 0.12, Color::hex(0x81d4fa, 0.7));
        // The nearer layer is painted second. Its phase is shifted by 1.5 radians so that the two
        // layers do not move in step.
        drawWaves(c, phase + 1.5, c.height() * 0.65, c.height() * 0.1, Color::hex(0x4fc3f7, 0.8));
    };
    t["water_lily_jump_waterlily_%i.png"] = [](const Canvas& c, const ArtRequest& r) {
        static const Color pads[] = {Color::hex(0x66bb6a), Color::hex(0x43a047),
                                     Color::hex(0x9ccc65)};
        // Pad numbers start at 1 and repeat the three colours, so 4 looks like 1. A number of 0
        // would index the array at -1. Only pad 3 itself gets the flower.
        lilyPad(c, c.width() / 2, c.height() / 2, c.width() * 0.94, c.height() * 0.9,
                pads[(r.index - 1) % 3]);
        if (r.index == 3) {
            c.star(c.width() * 0.7, c.height() * 0.35, c.height() * 0.14, c.height() * 0.06, 6);
            c.fillStroke(Color::hex(0xf8bbd0), colors::ink, c.height() * 0.02);
        }
    };
    t["water_lily_jump_entourage_%i.png"] = [](const Canvas& c, const ArtRequest& r) {
        const double w = c.width();
        const double h = c.height();
        // Numbers start at 1 and cycle through four motifs, so 5 is reeds again; the pale dot
        // after the switch tells the second round from the first.
        switch ((r.index - 1) % 4) {
            case 0:  // reeds
                for (int i = 0; i < 4; ++i) {
                    const double x = w * (0.25 + i * 0.16);
                    cairo_move_to(c.cr(), x, h);
                    cairo_line_to(c.cr(), x + w * 0.05 * (noise(71, i) - 0.5),
                                  h * (0.2 + 0.2 * noise(72, i)));
                    c.stroke(Color::hex(0x558b2f), w * 0.04);
                    // The same noise arguments as for the stalk put the head 0.05h below that
                    // stalk's tip, whatever its height. Change both calls together.
                    c.ellipse(x, h * (0.25 + 0.2 * noise(72, i)), w * 0.04, h * 0.1);
                    c.fill(Color::hex(0x6d4c41));
                }
                break;
            case 1:  // stone
                c.ellipse(w / 2, h * 0.6, w * 0.42, h * 0.3);
                c.fillVertical(Color::hex(0xbdbdbd), Color::hex(0x757575), h * 0.3, h * 0.9, true);
                c.stroke(colors::ink, w * 0.02);
                break;
            case 2:  // flower
                for (int i = 0; i < 6; ++i) {
                    const double a = i * pi / 3;
                    c.ellipse(w / 2 + std::cos(a) * w * 0.18, h / 2 + std::sin(a) * h * 0.18,
                              w * 0.14, h * 0.1);
                    c.fillStroke(Color::hex(0xf8bbd0), colors::ink, w * 0.015);
                }
                c.circle(w / 2, h / 2, w * 0.1);
                c.fill(colors::gold);
                break;
            default:  // dragonfly
                c.ellipse(w / 2, h / 2, w * 0.3, h * 0.05);
                c.fill(Color::hex(0x00838f));
                // The four wings are gathered into one path and filled once, so the translucent
                // colour does not darken where front and back wings overlap.
                for (int side = -1; side <= 1; side += 2) {
                    c.ellipse(w * 0.45, h / 2 + side * h * 0.15, w * 0.1, h * 0.14);
                    c.ellipse(w * 0.58, h / 2 + side * h * 0.15, w * 0.09, h * 0.12);
                }
                c.fill(Color::hex(0xb2ebf2, 0.7));
        }
        if (r.index > 4) {
            c.circle(w * 0.2, h * 0.2, w * 0.06);
            c.fill(colors::white.withAlpha(0.6));
        }
    };
    t["water_lily_jump_ball.png"] = [](const Canvas& c, const ArtRequest&) {
        drawToy(c, 1, c.width() / 2, c.height() / 2, c.width() * 1.0);
    };
    t["under_water_candy_%i.png"] = [](const Canvas& c, const ArtRequest& r) {
        // The shift by 2 makes the first picture here show candy 3; the surf toys below are
        // shifted by 1 in the same way.
        drawCandy(c, c.width() / 2, c.height() / 2, c.width() * 0.9, r.index + 2);
    };
    t["under_water_frog_%.4i.png"] = [](const Canvas& c, const ArtRequest& r) {
        const double p = r.progress();
        FrogLook look;
        look.body = Color::hex(0x4db6ac);
        look.squash = 0.2 * std::sin(p * 2 * pi);
        drawFrog(c, c.width() / 2, c.height() * 0.5, c.width() * 0.72, look);
        // Diving mask.
        c.roundedRect(c.width() * 0.27, c.height() * 0.24, c.width() * 0.46, c.height() * 0.16,
                      c.height() * 0.06);
        // The mask is painted over the finished frog, and its low opacity keeps the face visible
        // through the glass.
        c.fillStroke(Color::hex(0xb3e5fc, 0.45), colors::ink, c.width() * 0.02);
        drawBubble(c, c.width() * 0.8, c.height() * (0.3 - 0.2 * p), c.width() * 0.05, 1);
    };
    t["under_water_splah_%.4i.png"] = [](const Canvas& c, const ArtRequest& r) {
        // Frame 1 is the whole bubble; then it bursts.
        const double s = c.width();
        if (r.index == 1) {
            drawBubble(c, s / 2, s / 2, s * 0.46, 1);
            return;
        }
        const double p = r.progress();
        for (int i = 0; i < 10; ++i) {
            const double a = i * pi / 5;
            // Droplets fly out from 0.3s to 0.48s while they fade to 0.3 opacity. The 0.5 added to
            // their radius keeps them visible in small pictures.
            const double d = s * (0.3 + 0.18 * p);
            c.circle(s / 2 + std::cos(a) * d, s / 2 + std::sin(a) * d,
                     s * 0.05 * (1 - 0.7 * p) + 0.5);
            c.fill(Color::hex(0xe1f5fe, 1 - 0.7 * p));
        }
        // The ring starts at 0.46s, the radius of the whole bubble in frame 1, so the burst
        // carries on from it.
        c.circle(s / 2, s / 2, s * 0.46 * (1 + 0.1 * p));
        c.stroke(colors::white.withAlpha(0.7 * (1 - 0.7 * p)), s * 0.03);
    };
    t["swipe_effect.png"] = [](const Canvas& c, const ArtRequest&) {
        const double s = c.width();
        c.circle(s / 2, s / 2, s * 0.48);
        c.fillRadial(colors::white.withAlpha(0.95), Color::hex(0x81d4fa, 0), s / 2, s / 2,
                     s * 0.48);
    };
    t["surf_level_toy%i.png"] = [](const Canvas& c, const ArtRequest& r) {
        drawToy(c, r.index + 1, c.width() / 2, c.height() / 2, c.width() * 0.85);
        c.ellipse(c.width() / 2, c.height() * 0.88, c.width() * 0.35, c.height() * 0.07);
        c.fill(colors::white.withAlpha(0.6));
    };
    t["level_surf_water_%.4i.png"] = [](const Canvas& c, const ArtRequest& r) {
        const double p = r.progress();
        const double x = c.width() / 2;
        const double y = c.height() * 0.6;
        for (int i = 0; i < 3; ++i) {
            // Three ripples run a third of a cycle apart: p = 0.5 gives 0.5, 0.83 and 0.17. fmod
            // sends a ripple back to the centre at 1, and the jump is hidden because its opacity
            // has reached 0 by then.
            const double grow = std::fmod(p + i / 3.0, 1.0);
            c.ellipse(x, y, c.width() * (0.2 + 0.28 * grow), c.height() * (0.15 + 0.25 * grow));
            c.stroke(colors::white.withAlpha(0.8 * (1 - grow)), c.height() * 0.04);
        }
    };
    t["surf_level_frog.png"] = [](const Canvas& c, const ArtRequest&) { surfFrog(c, 0.2, 0, 0); };
    t["level_surf_frog_idle_blink_%.4i.png"] = [](const Canvas& c, const ArtRequest& r) {
        const double p = r.progress();
        // Laid over the frog's centre: the eyes stand where the frog picture has them, as large.
        const double body = c.width() / 140.0 * kSurfFrogSide * kSurfFrogBody;
        drawFrogEyes(c, c.width() / 2, c.height() / 2 - body * 0.2, body, colors::frogGreen,
                     r.index == 1 ? 0 : std::sin(p * pi));
    };
    t["level_surf_splash%.4i.png"] = [](const Canvas& c, const ArtRequest& r) {
        drawSplash(c, r.progress(), Color::hex(0xb3e5fc, 0.9));
    };
    t["level_surf_frog_finish_bouns_%.4i.png"] = [](const Canvas& c, const ArtRequest& r) {
        const double p = r.progress();
        c.save();
        // Two hops of up to 0.12 of the height, with the board moving along. The lean swings out
        // and back once per hop, and both are 0 at the start and the end.
        c.translate(0, -std::abs(std::sin(p * 2 * pi)) * c.height() * 0.12);
        surfFrog(c, 0.9, 0.2 * std::sin(p * 4 * pi), 0);
        c.restore();
    };
}

}  // namespace content
