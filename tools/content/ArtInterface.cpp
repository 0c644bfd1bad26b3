// Buttons, counters and pointers of "universal_buttons.plist".
#include "tools/content/Art.h"
#include "tools/content/ArtKit.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

ArtFunction roundButton(Color color, Icon icon) {
    return [color, icon](const Canvas& c, const ArtRequest&) {
        drawRoundButton(c, color);
        const double s = std::min(c.width(), c.height());
        drawIcon(c, icon, c.width() / 2, c.height() / 2, s * 0.5);
    };
}

ArtFunction pillButton(Color color, Icon icon) {
    return [color, icon](const Canvas& c, const ArtRequest&) {
        drawPillButton(c, color);
        const double h = c.height();
        drawIcon(c, icon, c.width() / 2, h * 0.45, h * 0.5);
    };
}

// A plain caption button: the code writes the text on it.
ArtFunction plainButton(Color color) {
    return [color](const Canvas& c, const ArtRequest&) { drawPillButton(c, color); };
}

void plate(const Canvas& c, const Color& color) {
    const double h = c.height();
    c.roundedRect(h * 0.06, h * 0.1, c.width() - h * 0.12, h * 0.8, h * 0.4);
    c.fillStroke(color, colors::ink, h * 0.06);
}

}  // namespace

void addInterfaceArt(ArtTable& t) {
    t["gem_icon.png"] = [](const Canvas& c, const ArtRequest&) {
        drawGem(c, c.width() / 2, c.height() / 2, std::min(c.width(), c.height()) * 0.9);
    };
    t["plus_icon.png"] = [](const Canvas& c, const ArtRequest&) {
        const double s = std::min(c.width(), c.height());
        c.circle(c.width() / 2, c.height() / 2, s * 0.46);
        c.fillStroke(colors::buttonGreen, colors::ink, s * 0.06);
        drawIcon(c, Icon::Plus, c.width() / 2, c.height() / 2, s * 0.6);
    };
    t["energy_button.png"] = [](const Canvas& c, const ArtRequest&) {
        plate(c, Color::hex(0x5d3a1a));
        // The count is written across the lower part, so the cake sits above it.
        const double h = c.height();
        c.circle(c.width() / 2, h * 0.33, h * 0.24);
        c.fillStroke(Color::hex(0xffe0ec), colors::ink, h * 0.03);
        drawCake(c, c.width() / 2, h * 0.35, h * 0.36);
    };
    t["currency_holder.png"] = [](const Canvas& c, const ArtRequest&) {
        plate(c, Color::hex(0x5d3a1a));
    };
    t["timer_bg.png"] = [](const Canvas& c, const ArtRequest&) {
        plate(c, Color::hex(0x263238, 0.9));
    };
    t["circle_%i.png"] = [](const Canvas& c, const ArtRequest& r) {
        // Rings of the tap effect: the first is a soft filled disc, the others thinner rings.
        const double x = c.width() / 2;
        const double y = c.height() / 2;
        const double radius = std::min(x, y) * 0.92;
        if (r.index == 1) {
            c.circle(x, y, radius);
            c.fillRadial(colors::white.withAlpha(0.1), colors::white.withAlpha(0.7), x, y, radius);
            return;
        }
        c.circle(x, y, radius * (1.05 - r.index * 0.08));
        c.stroke(colors::white.withAlpha(0.9), radius * (0.16 - r.index * 0.025));
    };
    t["home_button.png"] = roundButton(colors::buttonOrange, Icon::Home);
    t["pause_button.png"] = roundButton(colors::buttonOrange, Icon::Pause);
    t["help_button.png"] = roundButton(colors::buttonBlue, Icon::Help);
    t["next_button.png"] = roundButton(colors::buttonGreen, Icon::Next);
    t["cards_button.png"] = roundButton(Color::hex(0x8e44ad), Icon::Cards);
    t["back_button.png"] = roundButton(colors::buttonOrange, Icon::Back);
    t["back_menu_button.png"] = roundButton(colors::buttonOrange, Icon::Menu);
    t["missions_button.png"] = roundButton(colors::buttonBlue, Icon::Missions);
    // A plank the settings screen writes its captions on.
    t["settings_button.png"] = plainButton(colors::panel);
    // Every caption the game writes on it is light: a deep green keeps them readable.
    t["universal_button.png"] = plainButton(colors::buttonGreen.shade(-0.4));
    t["watch_intro_video_button.png"] = pillButton(colors::buttonBlue, Icon::Play);
    t["watch_video_button.png"] = roundButton(Color::hex(0x8e44ad), Icon::Video);
    t["title_bg.png"] = [](const Canvas& c, const ArtRequest&) {
        drawRibbon(c, 0, 0, c.width(), c.height(), colors::red);
    };
    t["missions_counter.png"] = [](const Canvas& c, const ArtRequest&) {
        const double s = std::min(c.width(), c.height());
        c.circle(c.width() / 2, c.height() / 2, s * 0.45);
        c.fillStroke(colors::red, colors::white, s * 0.08);
    };
    t["universal_pointer.png"] = [](const Canvas& c, const ArtRequest&) {
        drawHand(c, c.width() / 2, c.height() * 0.52, std::min(c.width(), c.height() * 0.95), 0);
    };
    // A dark bubble for the light "kids mode" written on its middle, its tail pointing down at
    // the kids-mode button.
    t["kids_mode_pointer.png"] = [](const Canvas& c, const ArtRequest&) {
        const double w = c.width();
        const double h = c.height();
        c.polygon({{w * 0.4, h * 0.8}, {w * 0.6, h * 0.8}, {w * 0.5, h * 0.98}});
        c.fillStroke(Color::hex(0x26a69a).shade(-0.3), Color::hex(0x1b3a36), w * 0.02);
        drawPanel(c, w * 0.03, h * 0.12, w * 0.94, h * 0.72, Color::hex(0x26a69a).shade(-0.3));
    };
}

}  // namespace content
