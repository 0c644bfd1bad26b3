// Cards, their labels and the enhancer.
#include "tools/content/Art.h"
#include "tools/content/ArtKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace content {

namespace {

// Paints the card images: level and extra cards, ribbons, glow, pop-up backgrounds, timer badges
// and the ring that merges two cards. addCardArt stores one drawing function per image name in the
// table, and each paints its picture when called with a canvas and a request. The level and extra
// cards run cardFrame first, since their subject goes over its picture window. Sizes are fractions
// of the canvas width or height, so a picture scales with its canvas. Only the label and the
// merging ring read the request: the label takes a colour from its index, the ring turns with its
// progress.
constexpr double pi = std::numbers::pi;

// The picture window covers 0.08 to 0.70 of the height, so its centre lies at 0.39. levelCard and
// extraCard place their subjects there, so moving the window means changing both.
void cardFrame(const Canvas& c, const Color& color) {
    const double w = c.width();
    const double h = c.height();
    c.roundedRect(w * 0.04, h * 0.03, w * 0.92, h * 0.94, w * 0.1);
    // The last argument keeps the outline as the current path, so the stroke below can ink it
    // without building it again.
    c.fillVertical(color.shade(0.35), color.shade(-0.1), 0, h, true);
    c.stroke(colors::ink, w * 0.03);
    c.roundedRect(w * 0.11, h * 0.08, w * 0.78, h * 0.62, w * 0.06);
    c.fillVertical(colors::sky.shade(0.4), colors::sky.shade(-0.1), h * 0.08, h * 0.7, true);
    c.stroke(colors::ink.withAlpha(0.6), w * 0.02);
}

// A level card: the level's own picture on the card face.
void levelCard(const Canvas& c, const std::string& level) {
    const double w = c.width();
    const double h = c.height();
    const double x = w / 2;
    const double y = h * 0.39;
    // The window is 0.78 of the width, so a subject of 0.6 leaves 0.09 free on each side.
    const double s = w * 0.6;
    // Only the boss branch reads this green. It stays in use when the name matches none of the
    // listed bosses.
    Color color = Color::hex(0x66bb6a);
    FrogLook look;
    // Names are compared whole and must match the list in addCardArt letter for letter; a name
    // with no branch here ends up on a boss card.
    if (level == "paint_the_frog") {
        cardFrame(c, Color::hex(0xab47bc));
        look.body = frogColor("orange").color;
        drawFrog(c, x, y, s, look);
        drawSplash(c, 0.1, Color::hex(0x42a5f5, 0.5));
    } else if (level == "double_vindlet") {
        cardFrame(c, Color::hex(0x42a5f5));
        look.body = frogColor("pink").color;
        look.symbol = Symbol::Heart;
        // The two centres are 0.6 * s apart and each frog has size 0.6 * s, so the pair stands
        // side by side around the window's centre.
        drawFrog(c, x - s * 0.3, y, s * 0.6, look);
        drawFrog(c, x + s * 0.3, y, s * 0.6, look);
    } else if (level == "slide_the_frog") {
        cardFrame(c, Color::hex(0xffa726));
        drawFrog(c, x - s * 0.2, y, s * 0.65, look);
        drawFruit(c, "aple", x + s * 0.35, y, s * 0.4);
    } else if (level == "candy_shop") {
        cardFrame(c, Color::hex(0xec407a));
        look.mouth = 1;
        drawFrog(c, x, y + s * 0.05, s * 0.7, look);
        drawCandy(c, x + s * 0.35, y - s * 0.3, s * 0.35, 2);
    } else if (level == "port") {
        cardFrame(c, Color::hex(0x8d6e63));
        drawFruit(c, "banana", x - s * 0.2, y, s * 0.45);
        drawFruit(c, "grapes", x + s * 0.25, y, s * 0.45);
    } else if (level == "jumps_lily") {
        cardFrame(c, Color::hex(0x26a69a));
        // The leaf is painted before the frog so that the frog sits on it.
        c.ellipse(x, y + s * 0.3, s * 0.5, s * 0.15);
        c.fillStroke(Color::hex(0x43a047), colors::ink, w * 0.015);
        drawFrog(c, x, y, s * 0.7, look);
    } else if (level == "under_water") {
        cardFrame(c, Color::hex(0x1e88e5));
        drawFrog(c, x, y, s * 0.65, look);
        drawBubble(c, x + s * 0.35, y - s * 0.3, s * 0.15, 1);
        drawBubble(c, x - s * 0.35, y - s * 0.2, s * 0.1, 1);
    } else if (level == "space_jelly") {
        cardFrame(c, Color::hex(0x3949ab));
        for (int i = 0; i < 8; ++i) {
            // Different seeds for x and y keep the two coordinates independent; with one seed the
            // stars would fall on a diagonal line.
            c.star(w * (0.15 + 0.7 * noise(51, i)), h * (0.1 + 0.55 * noise(52, i)), w * 0.02,
                   w * 0.008, 4);
            c.fill(colors::white);
        }
        drawCandy(c, x, y, s * 0.6, 3);
    } else if (level == "toys_shop") {
        cardFrame(c, Color::hex(0xffca28));
        drawToy(c, 3, x - s * 0.2, y, s * 0.5);
        drawToy(c, 1, x + s * 0.25, y + s * 0.1, s * 0.4);
    } else if (level == "surf_the_frog") {
        cardFrame(c, Color::hex(0x29b6f6));
        drawFrog(c, x, y - s * 0.05, s * 0.6, look);
        // Painted after the frog, unlike the lily leaf, so the board covers the frog's lower edge.
        c.ellipse(x, y + s * 0.3, s * 0.45, s * 0.08);
        c.fillStroke(colors::red, colors::ink, w * 0.015);
    } else {
        // Boss cards show the boss.
        static const struct {
            const char* name;
            std::uint32_t color;
        } bosses[] = {{"boss_sumo", 0x8d6e63},
                      {"boss_ninja", 0x37474f},
                      {"boss_hockey", 0x1e88e5},
                      {"boss_mechanic", 0xff8f00},
                      {"boss_bamboo", 0x6a1b9a}};
        for (const auto& boss : bosses) {
            if (level == boss.name) {
                color = Color::hex(boss.color);
            }
        }
        // The bosses share one red frame; the colour found above goes to the body instead.
        cardFrame(c, Color::hex(0xb71c1c));
        look.body = color;
        look.mouth = 0.3;
        drawFrog(c, x, y, s * 0.85, look);
        drawSymbol(c, Symbol::Star, x, h * 0.12, w * 0.12, colors::gold, colors::ink);
    }
}

void extraCard(const Canvas& c, const Color& color, Icon icon) {
    cardFrame(c, color);
    drawIcon(c, icon, c.width() / 2, c.height() * 0.39, c.width() * 0.5);
}

}  // namespace

void addCardArt(ArtTable& t) {
    t["card_label_%i.png"] = [](const Canvas& c, const ArtRequest& r) {
        static const Color levels[] = {Color::hex(0x8d6e63), Color::hex(0x90a4ae),
                                       Color::hex(0xfdd835), Color::hex(0x29b6f6),
                                       Color::hex(0xab47bc)};
        const double w = c.width();
        const double h = c.height();
        // The level itself is written on the ribbon by the code.
        drawRibbon(c, 0, h * 0.05, w, h * 0.9, levels[(r.index - 1) % 5]);
    };
    t["card_outline.png"] = [](const Canvas& c, const ArtRequest&) {
        c.roundedRect(c.width() * 0.03, c.height() * 0.02, c.width() * 0.94, c.height() * 0.96,
                      c.width() * 0.1);
        c.stroke(colors::gold, c.width() * 0.05);
    };
    t["card_glow.png"] = [](const Canvas& c, const ArtRequest&) {
        // Six translucent layers, from the smallest (margin 0.09 of the width) to the largest
        // (0.015). The middle lies under all six and reaches an opacity of 1 - 0.88^6, about 0.54,
        // while the rim has a single layer of 0.12, which gives the soft edge.
        for (int i = 6; i >= 1; --i) {
            const double m = c.width() * 0.015 * i;
            c.roundedRect(m, m, c.width() - 2 * m, c.height() - 2 * m, c.width() * 0.12);
            c.fill(Color::hex(0xfff59d, 0.12));
        }
    };
    t["card_unknown.png"] = [](const Canvas& c, const ArtRequest&) {
        const double w = c.width();
        const double h = c.height();
        // The same outline as in cardFrame, so a hidden card and an open one cover the same area.
        // Change both together.
        c.roundedRect(w * 0.04, h * 0.03, w * 0.92, h * 0.94, w * 0.1);
        c.fillVertical(Color::hex(0x5c6bc0), Color::hex(0x283593), 0, h, true);
        c.stroke(colors::ink, w * 0.03);
        c.text("?", w / 2, h / 2, h * 0.5, colors::white, &colors::ink, w * 0.03);
    };
    t["card_popup_title_bg.png"] = [](const Canvas& c, const ArtRequest&) {
        drawRibbon(c, 0, 0, c.width(), c.height(), Color::hex(0x8e24aa));
    };
    // Dark, for the light prompt written on it.
    t["card_popup_prompt_bg.png"] = [](const Canvas& c, const ArtRequest&) {
        const double h = c.height();
        // Margins come from the height on all four sides, so the border stays even however wide
        // the panel is.
        c.roundedRect(h * 0.05, h * 0.05, c.width() - h * 0.1, h * 0.9, h * 0.25);
        c.fillStroke(colors::panel.shade(-0.35), colors::wood, h * 0.05);
    };
    t["card_popup_no_activ_card.png"] = [](const Canvas& c, const ArtRequest&) {
        const double w = c.width();
        const double h = c.height();
        c.roundedRect(w * 0.04, h * 0.03, w * 0.92, h * 0.94, w * 0.1);
        c.fill(Color::hex(0x9e9e9e, 0.6));
        // Dashes of 0.06 and gaps of 0.04 of the width. Cairo copies the array during the call, so
        // a temporary is enough.
        cairo_set_dash(c.cr(), std::array<double, 2>{w * 0.06, w * 0.04}.data(), 2, 0);
        // The fill above used up the path, so the outline is built again for the dashed stroke.
        c.roundedRect(w * 0.04, h * 0.03, w * 0.92, h * 0.94, w * 0.1);
        c.stroke(colors::white, w * 0.025);
        // The dash pattern stays set in the Cairo context, so it is cleared here; otherwise the
        // strokes of the plus icon would be dashed too.
        cairo_set_dash(c.cr(), nullptr, 0, 0);
        drawIcon(c, Icon::Plus, w / 2, h / 2, w * 0.4);
    };
    t["card_popup_no_activ_button.png"] = [](const Canvas& c, const ArtRequest&) {
        drawPillButton(c, Color::hex(0x9e9e9e));
    };
    t["cards_timer_bg.png"] = [](const Canvas& c, const ArtRequest&) {
        const double h = c.height();
        // The radius is half of the bar's height, which makes both ends full half circles.
        c.roundedRect(h * 0.05, h * 0.1, c.width() - h * 0.1, h * 0.8, h * 0.4);
        c.fillStroke(Color::hex(0x263238, 0.9), colors::white, h * 0.06);
    };
    t["cards_timer_cards.png"] = [](const Canvas& c, const ArtRequest&) {
        const double s = c.width();
        // Radius 0.46 plus half of the 0.06 stroke gives 0.49 of the width, so the rim just fits
        // inside a square image.
        c.circle(s / 2, s / 2, s * 0.46);
        c.fillStroke(colors::red, colors::white, s * 0.06);
        drawIcon(c, Icon::Cards, s / 2, s / 2, s * 0.6);
    };
    t["cards_timer_chek.png"] = [](const Canvas& c, const ArtRequest&) {
        const double s = c.width();
        c.circle(s / 2, s / 2, s * 0.46);
        c.fillStroke(colors::buttonGreen, colors::white, s * 0.06);
        drawIcon(c, Icon::Check, s / 2, s / 2, s * 0.7);
    };
    t["clock_button.png"] = [](const Canvas& c, const ArtRequest&) {
        // A round badge on the corner of the enhancer's button while an upgrade runs.
        c.circle(c.width() / 2, c.height() / 2, c.height() * 0.48);
        c.fillStroke(colors::buttonBlue, colors::ink, c.height() * 0.04);
        drawClockFace(c, c.width() / 2, c.height() / 2, c.height() * 0.34);
    };
    t["daily_free_cards_shadow.png"] = [](const Canvas& c, const ArtRequest&) {
        c.ellipse(c.width() / 2, c.height() / 2, c.width() * 0.48, c.height() * 0.4);
        // The gradient reaches zero at 0.48 of the width, exactly where the ellipse ends on the
        // left and right, so no hard edge shows there.
        c.fillRadial(colors::black.withAlpha(0.4), colors::black.withAlpha(0), c.width() / 2,
                     c.height() / 2, c.width() * 0.48);
    };
    for (const char* level :
         {"paint_the_frog", "boss_sumo", "double_vindlet", "slide_the_frog", "candy_shop",
          "boss_ninja", "boss_hockey", "port", "boss_bamboo", "jumps_lily", "under_water",
          "space_jelly", "boss_mechanic", "toys_shop", "surf_the_frog"}) {
        const std::string name = level;
        // The name is captured by value because the function runs long after this loop's variable
        // is gone.
        t["card_" + name + ".png"] = [name](const Canvas& c, const ArtRequest&) {
            levelCard(c, name);
        };
    }
    t["card_energy.png"] = [](const Canvas& c, const ArtRequest&) {
        extraCard(c, Color::hex(0xf06292), Icon::Cake);
    };
    t["card_extra_energy.png"] = [](const Canvas& c, const ArtRequest&) {
        extraCard(c, Color::hex(0xec407a), Icon::Plus);
    };
    t["card_craft_time.png"] = [](const Canvas& c, const ArtRequest&) {
        extraCard(c, Color::hex(0x26a69a), Icon::Clock);
    };
    t["card_rank_boost.png"] = [](const Canvas& c, const ArtRequest&) {
        extraCard(c, Color::hex(0x7e57c2), Icon::Achievement);
    };
    t["card_enhancer%.4i.png"] = [](const Canvas& c, const ArtRequest& r) {
        // A spinning ring of sparks that merges two cards.
        const double x = c.width() / 2;
        const double y = c.height() / 2;
        const double s = c.width();
        // One full turn over the animation, so progress 0 and 1 give the same picture and the loop
        // closes without a jump.
        const double turn = r.progress() * 2 * pi;
        c.circle(x, y, s * 0.3);
        c.stroke(Color::hex(0x7c4dff, 0.7), s * 0.05);
        for (int i = 0; i < 8; ++i) {
            const double a = turn + i * pi / 4;
            c.star(x + std::cos(a) * s * 0.3, y + std::sin(a) * s * 0.3, s * 0.06, s * 0.02, 4);
            c.fill(Color::hex(0xffe082));
        }
        // The core pulses twice per turn, between 0.7 and 1.3 times its base radius. At progress
        // 0.125 the sine is 1 and the radius is 0.156 of the width.
        c.circle(x, y, s * 0.12 * (1 + 0.3 * std::sin(turn * 2)));
        c.fill(colors::white.withAlpha(0.7));
    };
}

}  // namespace content
