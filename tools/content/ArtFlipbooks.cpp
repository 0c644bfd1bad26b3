// Frames of the flipbooks: help animations, tutorial hands, celebrations.
#include "tools/content/Art.h"
#include "tools/content/ArtKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

namespace {

// Draws the single frames of the animations: help scenes, tutorial hands, confetti, stars, falling
// toys and balloons. Nothing is kept between frames; a picture follows from the request alone,
// through its word (the phase, such as "start" or "cycle"), its progress and, for the falling
// toys, its frame number. For a help scene, helpAnimation turns these into a beat from 0 to 1 for
// levelSubject and a HandPose for drawHandPose, so that subject and finger move together. Phases
// follow one another smoothly only while the end pose of one equals the first pose of the next.
constexpr double pi = std::numbers::pi;

// How far a tapping hand is pressed: "start" brings it in, "cycle" taps twice.
struct HandPose {
    // x and y are fractions of the canvas, not pixels. press runs from 0 (lifted) to 1 (fully
    // down), and alpha is raised to at least 0.2 when the hand is drawn.
    double x = 0.5;
    double y = 0.6;
    double press = 0;
    double alpha = 1;
};

// "start" ends at (0.6, 0.7), the point where the tapping phases hold the hand and where "out"
// begins. Change that point in one branch and the hand jumps between phases.
HandPose tappingHand(const ArtRequest& r) {
    HandPose pose;
    const double p = r.progress();
    if (r.word == "start") {
        pose.x = 0.9 - 0.3 * p;
        pose.y = 0.95 - 0.25 * p;
        pose.alpha = p;
    } else if (r.word == "out") {
        pose.x = 0.6 + 0.3 * p;
        pose.y = 0.7 + 0.25 * p;
        pose.alpha = 1 - 0.8 * p;
    } else if (r.word == "tap") {
        pose.x = 0.6;
        pose.y = 0.7;
        pose.press = p;
    } else if (r.word == "untap") {
        pose.x = 0.6;
        pose.y = 0.7;
        pose.press = 1 - p;
    } else {
        pose.x = 0.6;
        pose.y = 0.7;
        // This branch serves "cycle" and any other word. The sine makes two full waves and its
        // negative halves are cut off, so the finger is fully down at progress 0.125 and 0.625 and
        // lifted from 0.25 to 0.5 and from 0.75 to 1.
        pose.press = std::max(0.0, std::sin(p * 4 * pi));
    }
    return pose;
}

// How far the current swipe of a "cycle" (two swipes) has gone, from 0 to 1.
double swipeProgress(const ArtRequest& r) {
    // Each swipe takes the first 80 percent of its half and then rests at 1. Progress 0.2 gives
    // 0.4 / 0.8 = 0.5, and 0.45 gives 0.9 / 0.8, cut to 1. At 0.5 the remainder is 0 and the
    // second swipe begins.
    return std::min(std::fmod(r.progress() * 2, 1.0) / 0.8, 1.0);
}

// A hand that swipes to the right: "start" brings it in, "cycle" swipes twice.
HandPose swipingHand(const ArtRequest& r) {
    // Coming in, leaving and single taps look the same as for a tapping hand, so only the cycle
    // differs.
    if (r.word != "cycle") {
        return tappingHand(r);
    }
    HandPose pose;
    const double swipe = swipeProgress(r);
    pose.x = 0.3 + 0.4 * swipe;
    pose.y = 0.7;
    // The finger is down while it moves and lifts for the rest at the right end, so the jump back
    // to the left reads as a new swipe.
    pose.press = swipe < 1 ? 1 : 0;
    return pose;
}

// helpAnimation asks this twice, for the beat and for the hand. Both must agree, or the subject
// would move out of step with the finger.
bool isSwipeLevel(const std::string& level) {
    return level == "SurfTheFrog" || level == "BossHockey";
}

void drawHandPose(const Canvas& c, const HandPose& pose, double size) {
    // Ring and hand are drawn into a group and painted as one layer. With the alpha applied to
    // each shape instead, the overlapping parts would show through each other while the hand
    // fades.
    cairo_push_group(c.cr());
    // The ring marks the touch. It appears once the press passes 0.3, grows with it, and is drawn
    // first so that the hand lies on top.
    if (pose.press > 0.3) {
        c.circle(c.width() * pose.x - size * 0.05, c.height() * pose.y - size * 0.45,
                 size * 0.25 * pose.press);
        c.stroke(colors::white.withAlpha(0.9), size * 0.05);
    }
    drawHand(c, c.width() * pose.x, c.height() * pose.y - size * 0.1 * pose.press, size,
             pose.press);
    cairo_pop_group_to_source(c.cr());
    // The lower limit keeps a faint hand visible even where a pose asks for alpha 0, as at the
    // very start of "start".
    cairo_paint_with_alpha(c.cr(), std::clamp(pose.alpha, 0.2, 1.0));
}

// The level's subject, small, for its help animation.
void levelSubject(const Canvas& c, const std::string& level, double beat) {
    const double w = c.width();
    const double h = c.height();
    const double s = h * 0.4;
    FrogLook look;
    // beat is expected to lie between 0 (rest) and 1 (peak). The squash applies to whichever
    // branch below draws a frog with this look.
    look.squash = 0.2 * beat;
    if (level == "PaintTheFrog") {
        look.body = Color::mix(frogColor("blue").color, frogColor("orange").color, beat);
        drawFrog(c, w * 0.4, h * 0.45, s, look);
    } else if (level == "DoubleVindlet") {
        look.body = frogColor("pink").color;
        look.symbol = Symbol::Heart;
        drawFrog(c, w * 0.3, h * 0.45, s * 0.8, look);
        drawFrog(c, w * 0.7, h * 0.45, s * 0.8, look);
    } else if (level == "SlideTheFrog") {
        drawFrog(c, w * (0.25 + 0.3 * beat), h * 0.45, s * 0.8, look);
        drawFruit(c, "aple", w * 0.78, h * 0.45, s * 0.6);
    } else if (level == "CandyShop") {
        look.mouth = beat;
        drawFrog(c, w * 0.35, h * 0.45, s, look);
        drawCandy(c, w * 0.7, h * 0.35, s * 0.5, 2);
    } else if (level == "Port") {
        // The front fruit of the column jumps into the bag of its kind, where the hand taps.
        drawFruitBag(c, "banana", w * 0.03, h * 0.4, s * 0.9);
        drawFruitBag(c, "grapes", w * 0.33, h * 0.4, s * 0.9);
        // The sine lifts the fruit off the straight line between column and bag. Halfway, at beat
        // 0.5, the line is at 0.325 of the height and the jump takes off 0.15, so the fruit is at
        // 0.175.
        const double jump = h * 0.15 * std::sin(beat * pi);
        drawPortFruit(c, "grapes", w * (0.4 + 0.07 * beat), h * (0.15 + 0.35 * beat) - jump,
                      s * 0.45 * (1 - 0.3 * beat));
    } else if (level == "JumpsLily") {
        c.ellipse(w * 0.3, h * 0.62, s * 0.5, s * 0.15);
        c.ellipse(w * 0.7, h * 0.62, s * 0.5, s * 0.15);
        c.fill(Color::hex(0x43a047));
        // The frog goes from the left leaf at 0.3 to the right one at 0.7. At beat 0.5 it is over
        // the middle and 0.2 of the height above its resting place; as the beat falls, it hops
        // back the same way.
        drawFrog(c, w * (0.3 + 0.4 * beat), h * (0.5 - 0.2 * std::sin(beat * pi)), s * 0.7, look);
    } else if (level == "UnderWater") {
        drawFrog(c, w * 0.35, h * 0.45, s * 0.8, look);
        drawBubble(c, w * 0.7, h * (0.5 - 0.2 * beat), s * 0.25, 1);
    } else if (level == "SpaceJelly") {
        drawCandy(c, w * 0.4, h * 0.4, s * 0.6, 3);
        drawCandy(c, w * 0.65, h * 0.5, s * 0.5 * (1 - 0.5 * beat), 4);
    } else if (level == "ToysShop") {
        drawToy(c, 2, w * 0.3, h * (0.35 + 0.15 * beat), s * 0.6);
        c.roundedRect(w * 0.55, h * 0.4, s * 0.8, s * 0.6, 6);
        c.fillStroke(Color::hex(0xd7a86e), colors::ink, 2);
    } else if (level == "BossBamboo") {
        // A stalk with its up sign and the candy on top; the sensei waits beside it.
        c.roundedRect(w * 0.22, h * 0.3, w * 0.12, h * 0.62, w * 0.02);
        c.fillStroke(Color::hex(0x7cb342), colors::ink, 2);
        c.circle(w * 0.28, h * 0.45, s * 0.22);
        c.fillStroke(colors::buttonOrange, colors::ink, 2);
        // The up arrow starts at the tip and runs clockwise: right corner of the head, down the
        // shaft, up the other side and out to the left corner.
        c.polygon({{w * 0.28, h * 0.45 - s * 0.16},
                   {w * 0.28 + s * 0.12, h * 0.45},
                   {w * 0.28 + s * 0.05, h * 0.45},
                   {w * 0.28 + s * 0.05, h * 0.45 + s * 0.14},
                   {w * 0.28 - s * 0.05, h * 0.45 + s * 0.14},
                   {w * 0.28 - s * 0.05, h * 0.45},
                   {w * 0.28 - s * 0.12, h * 0.45}});
        c.fillStroke(colors::white, colors::ink, 1.5);
        // The candy shrinks to nothing as the beat reaches 1, the moment at which the boss's mouth
        // is widest.
        drawCandy(c, w * 0.28, h * 0.24, s * 0.35 * (1 - beat), 1);
        look.body = Color::hex(0x6a1b9a);
        look.mouth = beat;
        drawFrog(c, w * 0.8, h * 0.68, s * 0.7, look);
    } else if (level == "SurfTheFrog") {
        // A swipe moves the waves by a whole period, so they look the same at beat 0 and 1 and do
        // not jump when the next swipe begins.
        drawWaves(c, beat * 2 * pi, h * 0.6, h * 0.03, colors::water);
        drawFrog(c, w * (0.3 + 0.3 * beat), h * 0.5, s * 0.7, look);
        drawToy(c, 1, w * 0.8, h * 0.55, s * 0.4);
    } else if (level == "BossHockey") {
        // The goal on the right, the goalkeeper high in front of it, the puck sliding in low.
        c.roundedRect(w * 0.8, h * 0.35, w * 0.17, h * 0.35, h * 0.01);
        c.fillStroke(colors::white.withAlpha(0.8), Color::hex(0xe53935), h * 0.02);
        look.body = Color::hex(0x1e88e5);
        drawFrog(c, w * 0.72, h * 0.3, s * 0.7, look);
        // The puck ends at 0.85 of the width, inside the goal that spans 0.8 to 0.97, and at 0.62
        // of the height it passes below the goalkeeper.
        c.ellipse(w * (0.2 + 0.65 * beat), h * 0.62, s * 0.14, s * 0.08);
        c.fill(Color::hex(0x212121));
    } else {
        static const struct {
            const char* name;
            std::uint32_t color;
        } bosses[] = {{"BossSumo", 0x8d6e63},
                      {"BossNinja", 0x37474f},
                      {"BossHockey", 0x1e88e5},
                      {"BossMechanic", 0xff8f00},
                      {"BossBamboo", 0x6a1b9a}};
        for (const auto& boss : bosses) {
            if (level == boss.name) {
                look.body = Color::hex(boss.color);
            }
        }
        look.mouth = 0.3 * beat;
        drawFrog(c, w * 0.45, h * 0.45, s * 1.2, look);
        // The flash shows only near the peak. In a tapped cycle the beat is above 0.5 from
        // progress 1/12 to 5/12.
        if (beat > 0.5) {
            c.star(w * 0.6, h * 0.25, s * 0.2, s * 0.08, 8);
            c.fill(Color::hex(0xfff176));
        }
    }
}

// The shape sorter: a finger drags the blue square from the tray into its hole.
void dragIntoHole(const Canvas& c, const ArtRequest& r) {
    const double w = c.width();
    const double h = c.height();
    const double s = h * 0.22;
    c.roundedRect(w * 0.62 - s / 2, h * 0.25 - s / 2, s, s, s * 0.1);
    c.fillStroke(Color::hex(0x3e2723, 0.75), Color::hex(0x3e2723), 2);
    // A corner radius of half the side turns this square into a circle, a hole that the square
    // piece does not match.
    c.roundedRect(w * 0.3 - s * 0.6, h * 0.25 - s * 0.4, s * 0.8, s * 0.8, s * 0.4);
    c.fillStroke(Color::hex(0x3e2723, 0.75), Color::hex(0x3e2723), 2);
    // Start: the hand comes to the piece; cycle: there and back, the piece with it.
    const double t = r.word == "cycle" ? std::min(1.0, r.progress() * 1.6) : 0;
    // At t = 1 this gives 0.62 and 0.25, the centre of the square hole. Moving the hole means
    // changing the factors 0.37 and 0.5 here as well.
    const double x = w * (0.25 + 0.37 * t);
    const double y = h * (0.75 - 0.5 * t);
    c.roundedRect(x - s / 2, y - s / 2, s, s, s * 0.1);
    c.fillStroke(Color::hex(0x1e88e5), colors::ink, 2);
    HandPose pose = tappingHand(r);
    if (r.word == "start") {
        // The hand ends at (0.3, 1.0), which is where the cycle picks it up: 0.25 + 0.05 and 0.75
        // + 0.25.
        pose.x = 0.9 - 0.6 * r.progress();
        pose.y = 0.95 + 0.05 * r.progress();
    } else if (r.word == "cycle") {
        pose.x = x / w + 0.05;
        pose.y = y / h + 0.25;
        // The finger lets go as soon as the piece has arrived.
        pose.press = t < 1 ? 1 : 0;
    }
    drawHandPose(c, pose, h * 0.4);
}

// The bamboo boss is played with flicks: the finger sweeps up and lifts off.
HandPose flickingHand(const ArtRequest& r) {
    HandPose pose = tappingHand(r);
    if (r.word == "cycle") {
        const double p = r.progress();
        pose.x = 0.62;
        // The finger rises from 0.85 to 0.40 and arrives at progress 0.4, the same moment at which
        // the press drops to 0.
        pose.y = 0.85 - 0.45 * std::min(1.0, p * 2.5);
        pose.press = p < 0.4 ? 1.0 : 0.0;
        // It stays opaque until 0.6 and then fades; at 0.8 the alpha is 0.5.
        pose.alpha = p < 0.6 ? 1.0 : 1.0 - (p - 0.6) / 0.4;
    }
    return pose;
}

void helpAnimation(const Canvas& c, const std::string& level, const ArtRequest& r) {
    c.roundedRect(0, 0, c.width(), c.height(), c.height() * 0.08);
    c.fillVertical(colors::sky.shade(0.3), Color::hex(0xc5e1a5), 0, c.height());
    // This boss has a scene of its own, with its own subject and hand, so only the background is
    // shared.
    if (level == "BossMechanic") {
        dragIntoHole(c, r);
        return;
    }
    // The beat swings up and back in the first half of the cycle and stays at 0 in the second. In
    // the other phases the subject is at rest while the hand comes or goes.
    double beat = r.word == "cycle" ? std::max(0.0, std::sin(r.progress() * 2 * pi)) : 0;
    if (isSwipeLevel(level)) {
        // On swipe levels the subject follows the finger exactly, including the pause at the end
        // of each swipe.
        beat = r.word == "cycle" ? swipeProgress(r) : 0;
    }
    levelSubject(c, level, beat);
    const bool flicks = level == "BossBamboo";
    const HandPose hand = flicks                ? flickingHand(r)
                          : isSwipeLevel(level) ? swipingHand(r)
                                                : tappingHand(r);
    // Drawn between subject and hand, so the finger covers the upper end of the streak.
    if (flicks && hand.press > 0.5) {
        // The flick's streak below the finger.
        for (int i = 0; i < 3; ++i) {
            const double x = c.width() * (hand.x - 0.03 + 0.03 * i);
            cairo_move_to(c.cr(), x, c.height() * (hand.y + 0.05));
            // The limit keeps the streak inside the panel while the finger is still low: at 0.85
            // it would otherwise run to 1.15.
            cairo_line_to(c.cr(), x, c.height() * std::min(0.98, hand.y + 0.3));
            c.stroke(colors::white.withAlpha(0.8), 3);
        }
    }
    drawHandPose(c, hand, c.height() * 0.4);
}

// The pieces keep their course from frame to frame because angle and speed depend only on seed and
// index. Two seeds are used, seed and seed + 1, so separate bursts need seeds at least two apart.
void confetti(const Canvas& c, double p, int seed, int count) {
    static const Color colorsOf[] = {Color::hex(0xe53935), Color::hex(0xfdd835),
                                     Color::hex(0x1e88e5), Color::hex(0x43a047),
                                     Color::hex(0x8e24aa)};
    for (int i = 0; i < count; ++i) {
        const double a = noise(seed, i) * 2 * pi;
        const double speed = 0.3 + 0.7 * noise(seed + 1, i);
        const double x = c.width() * (0.5 + std::cos(a) * speed * p * 0.5);
        // The 0.4 * p * p term is the pull of gravity: small at first, it adds 0.4 of the height
        // by the end.
        const double y = c.height() * (0.5 + std::sin(a) * speed * p * 0.5 + 0.4 * p * p);
        c.save();
        c.translate(x, y);
        c.rotate(p * 6 + i);
        c.roundedRect(-5, -3, 10, 6, 1);
        // Cairo keeps the current path through a restore, so the turned rectangle is still there
        // to be filled below.
        c.restore();
        c.fill(colorsOf[i % 5].withAlpha(1 - 0.7 * p));
    }
}

void stars(const Canvas& c, double p) {
    for (int i = 0; i < 3; ++i) {
        // Each star starts 0.7 / 3 of the animation after the one before. The first grows from
        // progress 0 to 0.33, the second from 0.23 to 0.57 and the third from 0.47 to 0.8.
        const double local = std::clamp(p * 3 - i * 0.7, 0.0, 1.0);
        // The star overshoots to 1.2 at local 0.7 and then settles back to 1.
        const double scale = local < 0.7 ? local / 0.7 * 1.2 : 1.2 - 0.2 * (local - 0.7) / 0.3;
        const double x = c.width() * (0.25 + i * 0.25);
        const double y = c.height() * (i == 1 ? 0.4 : 0.55);
        // Until its turn comes, a star is shown as an empty outline at its final size.
        if (scale > 0.02) {
            drawStarShape(c, x, y, c.height() * 0.22 * scale, colors::gold);
        } else {
            c.star(x, y, c.height() * 0.22, c.height() * 0.1, 5);
            c.stroke(colors::white.withAlpha(0.5), 2);
        }
    }
}

void toysFall(const Canvas& c, int frame) {
    // Toys drop from above and land at frame 19, then bounce and settle.
    const double w = c.width();
    const double h = c.height();
    const double ground = h * 0.8;
    for (int i = 0; i < 5; ++i) {
        const double x = w * (0.15 + i * 0.175);
        double y = 0;
        double squash = 0;
        if (frame < 19) {
            const double t = frame / 19.0;
            // The squared time makes the fall speed up like a real one, from 0.2 of the height
            // above the canvas down to the ground.
            y = -h * 0.2 + (ground + h * 0.2) * t * t;
        } else if (frame == 19) {
            y = ground;
            squash = 0.35;
        } else {
            const double t = (frame - 19) / 12.0;
            // Two shrinking bounces over twelve frames. At frame 22, t is 0.25 and the toy is 0.15
            // * 0.75 = 0.11 of the height up; at frame 31 it lies still, so the sequence has to
            // end there.
            y = ground - h * 0.15 * std::abs(std::sin(t * pi * 2)) * (1 - t);
        }
        c.save();
        c.translate(x, y);
        // The origin is on the ground and the toy is drawn above it, so the squash flattens it
        // towards the floor and not towards its middle.
        c.scaleBy(1 + squash, 1 - squash);
        drawToy(c, i + 1, 0, -h * 0.08, h * 0.18);
        c.restore();
    }
    c.ellipse(w / 2, ground + h * 0.02, w * 0.45, h * 0.03);
    c.fill(colors::black.withAlpha(frame >= 19 ? 0.2 : 0.08));
}

void balloons(const Canvas& c, double p) {
    static const Color colorsOf[] = {Color::hex(0xe53935), Color::hex(0xfdd835),
                                     Color::hex(0x1e88e5), Color::hex(0x43a047)};
    for (int i = 0; i < 4; ++i) {
        const double x = c.width() * (0.2 + i * 0.2) + std::sin(p * 4 + i) * c.width() * 0.03;
        const double y = c.height() * (0.95 - 0.7 * p) - i * c.height() * 0.05;
        // The string starts at the balloon's lower edge and is drawn first, so the balloon hides
        // the joint.
        cairo_move_to(c.cr(), x, y + c.width() * 0.1);
        cairo_curve_to(c.cr(), x - 8, y + c.width() * 0.2, x + 8, y + c.width() * 0.3, x,
                       y + c.width() * 0.4);
        c.stroke(colors::ink, 2);
        c.ellipse(x, y, c.width() * 0.08, c.width() * 0.1);
        c.fillStroke(colorsOf[i], colors::ink, 2);
        c.ellipse(x - c.width() * 0.025, y - c.width() * 0.04, c.width() * 0.02, c.width() * 0.03);
        c.fill(colors::white.withAlpha(0.6));
    }
}

}  // namespace

void addFlipbookArt(ArtTable& t) {
    for (const char* level :
         {"PaintTheFrog", "BossSumo", "DoubleVindlet", "SlideTheFrog", "CandyShop", "BossNinja",
          "BossHockey", "Port", "BossBamboo", "JumpsLily", "UnderWater", "SpaceJelly",
          "BossMechanic", "ToysShop", "SurfTheFrog"}) {
        const std::string name = level;
        // The name inside the key is also what helpAnimation compares, so a new level needs the
        // same spelling here and in levelSubject.
        t["gaf:help_" + name + ".gaf"] = [name](const Canvas& c, const ArtRequest& r) {
            helpAnimation(c, name, r);
        };
    }
    const auto hand = [](const Canvas& c, const ArtRequest& r) {
        HandPose pose = tappingHand(r);
        // The clamps keep the big hand inside its small image. During "start" x therefore waits at
        // 0.75 until progress 0.5 and y at its limit until 0.6, so the hand first fades in and
        // then slides.
        pose.x = std::clamp(pose.x, 0.35, 0.75);
        pose.y = std::clamp(pose.y, 0.5, 0.8) + 0.1;
        drawHandPose(c, pose, c.width() * 0.8);
    };
    t["gaf:cards_tutorial_hand_centre.gaf"] = hand;
    t["gaf:cards_tutorial_hand_left.gaf"] = [](const Canvas& c, const ArtRequest& r) {
        c.save();
        // Shift first, then mirror: x becomes width - x. Without the shift the mirrored hand would
        // land left of the canvas.
        c.translate(c.width(), 0);
        c.scaleBy(-1, 1);
        HandPose pose = tappingHand(r);
        pose.x = std::clamp(pose.x, 0.35, 0.75);
        pose.y = std::clamp(pose.y, 0.5, 0.8) + 0.1;
        drawHandPose(c, pose, c.width() * 0.8);
        c.restore();
    };
    t["gaf:cards_tutorial_hand_drop.gaf"] = [](const Canvas& c, const ArtRequest& r) {
        HandPose pose = tappingHand(r);
        if (r.word == "cycle") {
            // Dragging: held down and moving across.
            pose.press = 1;
            // The hand goes from 0.4 out to 0.7 at half time and back again, so the loop closes
            // without a jump.
            pose.x = 0.4 + 0.3 * std::sin(r.progress() * pi);
        }
        pose.x = std::clamp(pose.x, 0.35, 0.75);
        pose.y = std::clamp(pose.y, 0.5, 0.8) + 0.1;
        drawHandPose(c, pose, c.width() * 0.8);
    };
    t["gaf:score_screen_fanfare.gaf"] = [](const Canvas& c, const ArtRequest& r) {
        // Progress is mapped to 0.05 to 1 so that the first frame already shows pieces spread out
        // instead of one heap in the centre.
        confetti(c, 0.05 + 0.95 * r.progress(), 201, 40);
    };
    t["gaf:claim_button_anim.gaf"] = [](const Canvas& c, const ArtRequest& r) {
        const double p = r.progress();
        for (int i = 0; i < 8; ++i) {
            const double a = i * pi / 4;
            const double d = c.height() * (0.1 + 0.4 * p);
            // The factor 1.6 stretches the ring of sparks sideways to suit a wide button.
            c.star(c.width() / 2 + std::cos(a) * d * 1.6, c.height() / 2 + std::sin(a) * d,
                   c.height() * 0.08, c.height() * 0.03, 4);
            c.fill(colors::gold.withAlpha(1 - 0.8 * p));
        }
    };
    t["gaf:mission_reward.gaf"] = [](const Canvas& c, const ArtRequest& r) {
        // The glow starts halfway, at 0.5, and returns there after one full wave, so alpha and
        // line width repeat smoothly.
        const double glow = 0.5 + 0.5 * std::sin(r.progress() * 2 * pi);
        c.roundedRect(c.width() * 0.05, c.height() * 0.15, c.width() * 0.9, c.height() * 0.7,
                      c.height() * 0.35);
        c.stroke(Color::hex(0xfff59d, 0.3 + 0.6 * glow), c.height() * (0.05 + 0.05 * glow));
    };
    t["gaf:score_screen_effect.gaf"] = [](const Canvas& c, const ArtRequest& r) {
        const double p = r.progress();
        const double x = c.width() / 2;
        const double y = c.height() / 2;
        for (int i = 0; i < 12; ++i) {
            const double a = i * pi / 6 + p * 0.5;
            // Twelve rays stand 30 degrees apart and are 0.15 radians wide, about 8.6 degrees.
            // Half the width is used as the length in both directions, so the rays end on a circle
            // and not on an ellipse.
            c.polygon({{x, y},
                       {x + std::cos(a) * x, y + std::sin(a) * x},
                       {x + std::cos(a + 0.15) * x, y + std::sin(a + 0.15) * x}});
            c.fill(Color::hex(0xfff59d, 0.35 * (1 - 0.7 * p)));
        }
        confetti(c, 0.05 + 0.95 * p, 211, 30);
    };
    t["gaf:score_screen_anim_gaf.gaf"] = [](const Canvas& c, const ArtRequest& r) {
        stars(c, r.progress());
    };
    t["gaf:Kids_mode_main_screen.gaf"] = [](const Canvas& c, const ArtRequest& r) {
        // toysFall needs the real frame number because its landing is tied to frame 19.
        toysFall(c, r.index);
    };
    t["gaf:kids_mode_baloon.gaf"] = [](const Canvas& c, const ArtRequest& r) {
        balloons(c, r.progress());
    };
}

}  // namespace content
