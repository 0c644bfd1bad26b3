// Popups, the pause popup, languages and ranks.
#include "tools/content/Art.h"
#include "tools/content/ArtKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

namespace {

// Fills a table that links picture names to drawing functions for popup boards, buttons, flags,
// clock parts, the rank bar and rank badges. addPopupArt is the entry point: it stores closures
// and draws nothing itself, so painting happens later, when an entry is called with a canvas and a
// request. Similar buttons and frogs come from small factories that capture their colours, icons
// or poses by value, while larger pictures have their own functions or inline lambdas. Most
// entries ignore the request; the flag reads its word and the rank badge its index. Later shapes
// cover earlier ones, so the order of the calls within a drawing matters.
constexpr double pi = std::numbers::pi;
// Taken of the shorter side, so the rim is equally wide on the left, right and top: a 500 by 400
// canvas gives 24.
constexpr double kPopupRimShare = 0.06;

// Paints the light panel first and the dark board over it, which leaves the panel visible as a
// rim. Callers that add decoration have to call this first, because the board covers the middle of
// the canvas.
void popupBoard(const Canvas& c) {
    drawPanel(c, c.width() * 0.01, c.height() * 0.01, c.width() * 0.98, c.height() * 0.98,
              Color::hex(0xc98a4b));
    // The texts on popups are light, so the board behind them is dark. It reaches down to
    // the lowest line a popup writes (at 7 % of its height), the light rim stays outside.
    const double m = std::min(c.width(), c.height()) * kPopupRimShare;
    // The height loses 2.1 m, which is m at the top and 1.1 m at the bottom. On a 500 by 400
    // canvas m is 24 and the board ends at 373.6, or 6.6 % above the lower edge, just below the 7
    // % text line. The gradient uses the same end points, so change them together.
    c.roundedRect(m, m, c.width() - 2 * m, c.height() - 2.1 * m, m * 0.6);
    c.fillVertical(Color::hex(0x6b4423), Color::hex(0x4a2c17), m, c.height() - 1.1 * m);
}

// The closure holds copies of the colour and icon, so it stays usable after this function returns.
// The icon takes half of the shorter side and is drawn after the button so that it lies on top.
ArtFunction roundButton(Color color, Icon icon) {
    return [color, icon](const Canvas& c, const ArtRequest&) {
        drawRoundButton(c, color);
        drawIcon(c, icon, c.width() / 2, c.height() / 2, std::min(c.width(), c.height()) * 0.5);
    };
}

ArtFunction pill(Color color) {
    return [color](const Canvas& c, const ArtRequest&) { drawPillButton(c, color); };
}

ArtFunction pillWithIconLeft(Color color, Icon icon) {
    // The icon is placed in units of height, not width, so it keeps its distance from the left end
    // however long the pill is. A 300 by 100 pill puts it at x 55, y 45 with size 50.
    return [color, icon](const Canvas& c, const ArtRequest&) {
        drawPillButton(c, color);
        drawIcon(c, icon, c.height() * 0.55, c.height() * 0.45, c.height() * 0.5);
    };
}

// A pill whose caption is written left of the middle: the icon keeps to the right end.
ArtFunction pillWithIconRight(Color color, Icon icon) {
    // Measured back from the right end in units of height: a 300 by 100 pill has the icon at x 250
    // with size 40.
    return [color, icon](const Canvas& c, const ArtRequest&) {
        drawPillButton(c, color);
        drawIcon(c, icon, c.width() - c.height() * 0.5, c.height() * 0.45, c.height() * 0.4);
    };
}

// A frog with a face for the video and rating popups.
ArtFunction popupFrog(double mouth, double blink, Icon badge) {
    // The frog sits left of the middle to leave room for the badge in the upper right corner. On a
    // square canvas the badge's disc reaches 0.82 + 0.15 = 0.97 of the width, so it stays inside
    // with its outline.
    return [mouth, blink, badge](const Canvas& c, const ArtRequest&) {
        const double s = std::min(c.width(), c.height());
        FrogLook look;
        look.mouth = mouth;
        look.blink = blink;
        drawFrog(c, c.width() * 0.45, c.height() * 0.52, s * 0.92, look);
        c.circle(c.width() * 0.82, c.height() * 0.22, s * 0.15);
        c.fillStroke(colors::white, colors::ink, s * 0.02);
        drawIcon(c, badge, c.width() * 0.82, c.height() * 0.22, s * 0.18);
    };
}

// Simple flags: stripes, a disc or a cross, enough to tell the languages apart.
void drawFlag(const Canvas& c, const std::string& code) {
    // The margins of 5 % and 7 % leave room for the outline drawn at the end, half of which lies
    // outside the flag's edge.
    const double w = c.width() * 0.9;
    const double h = c.height() * 0.86;
    const double x = c.width() * 0.05;
    const double y = c.height() * 0.07;
    // A cairo clip can only be narrowed, not widened again, so the state is saved here and
    // restored once the flag is painted. The clip gives every design its rounded corners without
    // each branch having to care about them.
    c.save();
    c.roundedRect(x, y, w, h, h * 0.1);
    cairo_clip(c.cr());
    // Paints stripe i of n, counted from the top or the left; band(0, 1, ...) fills the whole
    // flag. The extra 0.5 lets neighbours overlap so that no thin seam shows between them. The
    // next stripe covers the excess, and the clip cuts it off at the flag's edge.
    auto band = [&](int i, int n, Color color, bool vertical) {
        if (vertical) {
            c.roundedRect(x + w * i / n, y, w / n + 0.5, h, 0);
        } else {
            c.roundedRect(x, y + h * i / n, w, h / n + 0.5, 0);
        }
        c.fill(color);
    };
    const Color red = Color::hex(0xd52b1e);
    const Color blue = Color::hex(0x0038a8);
    const Color green = Color::hex(0x009246);
    const Color white = colors::white;
    // Codes are compared exactly, including case, and a code without a branch of its own gets the
    // last design.
    if (code == "ko") {
        band(0, 1, white, false);
        // Starting a new sub-path keeps cairo from joining the arc to an earlier point with a
        // line. Angles grow clockwise here, so pi to 2 pi is the upper half; filling closes each
        // arc along the diameter, and the two halves meet there.
        cairo_new_sub_path(c.cr());
        cairo_arc(c.cr(), x + w / 2, y + h / 2, h * 0.25, pi, 2 * pi);
        c.fill(red);
        cairo_new_sub_path(c.cr());
        cairo_arc(c.cr(), x + w / 2, y + h / 2, h * 0.25, 0, pi);
        c.fill(blue);
    } else if (code == "zh-Hans") {
        band(0, 1, red, false);
        c.star(x + w * 0.2, y + h * 0.3, h * 0.18, h * 0.07, 5);
        c.fill(colors::gold);
    } else if (code == "ja") {
        band(0, 1, white, false);
        c.circle(x + w / 2, y + h / 2, h * 0.28);
        c.fill(red);
    } else if (code == "pt-br") {
        band(0, 1, Color::hex(0x009c3b), false);
        c.polygon({{x + w / 2, y + h * 0.1},
                   {x + w * 0.92, y + h / 2},
                   {x + w / 2, y + h * 0.9},
                   {x + w * 0.08, y + h / 2}});
        c.fill(Color::hex(0xffdf00));
        c.circle(x + w / 2, y + h / 2, h * 0.22);
        c.fill(Color::hex(0x002776));
    } else if (code == "pt") {
        band(0, 1, red, false);
        c.roundedRect(x, y, w * 0.4, h, 0);
        c.fill(Color::hex(0x006600));
        // Centred on the border between the two fields and painted last, so it overlaps both.
        c.circle(x + w * 0.4, y + h / 2, h * 0.2);
        c.fill(colors::gold);
    } else if (code == "es") {
        // The stripes are 1 : 2 : 1. Quarters 0 and 3 are red, and the middle rectangle spans 25 %
        // to 75 % of the height, so the bottom band has to come after it to keep a clean edge.
        band(0, 4, red, false);
        c.roundedRect(x, y + h * 0.25, w, h * 0.5, 0);
        c.fill(Color::hex(0xffc400));
        band(3, 4, red, false);
    } else if (code == "de") {
        band(0, 3, colors::black, false);
        band(1, 3, red, false);
        band(2, 3, Color::hex(0xffce00), false);
    } else if (code == "it") {
        band(0, 3, green, true);
        band(1, 3, white, true);
        band(2, 3, Color::hex(0xce2b37), true);
    } else if (code == "fr") {
        band(0, 3, blue, true);
        band(1, 3, white, true);
        band(2, 3, Color::hex(0xef4135), true);
    } else if (code == "ru") {
        band(0, 3, white, false);
        band(1, 3, Color::hex(0x0039a6), false);
        band(2, 3, Color::hex(0xd52b1e), false);
    } else {  // en
        band(0, 1, Color::hex(0x012169), false);
        // Works from back to front: white diagonals, red diagonals, white cross, red cross. Each
        // red part is narrower than the white below it, which leaves white borders: 0.18 h against
        // 0.07 h leaves 0.055 h on both sides of a diagonal.
        cairo_move_to(c.cr(), x, y);
        cairo_line_to(c.cr(), x + w, y + h);
        cairo_move_to(c.cr(), x + w, y);
        cairo_line_to(c.cr(), x, y + h);
        c.stroke(white, h * 0.18);
        cairo_move_to(c.cr(), x, y);
        cairo_line_to(c.cr(), x + w, y + h);
        cairo_move_to(c.cr(), x + w, y);
        cairo_line_to(c.cr(), x, y + h);
        c.stroke(Color::hex(0xc8102e), h * 0.07);
        c.roundedRect(x + w * 0.4, y, w * 0.2, h, 0);
        c.roundedRect(x, y + h * 0.36, w, h * 0.28, 0);
        c.fill(white);
        // The red upright covers 0.44 to 0.56 of the width inside the white 0.4 to 0.6, and the
        // red crossbar 0.41 to 0.59 of the height inside 0.36 to 0.64.
        c.roundedRect(x + w * 0.44, y, w * 0.12, h, 0);
        c.roundedRect(x, y + h * 0.41, w, h * 0.18, 0);
        c.fill(Color::hex(0xc8102e));
    }
    // Lifts the clip before the outline is drawn; otherwise the outer half of the stroke would be
    // cut away.
    c.restore();
    c.roundedRect(x, y, w, h, h * 0.1);
    c.stroke(colors::ink, h * 0.05);
}

// A rank badge: a shield whose colour and stars grow with the rank.
void drawRankBadge(const Canvas& c, int rank) {
    const double s = std::min(c.width(), c.height());
    const double x = c.width() / 2;
    const double y = c.height() / 2;
    static const Color tiers[] = {Color::hex(0xb87333), Color::hex(0xc0c0c0), Color::hex(0xf7c531),
                                  Color::hex(0x3fc6f0), Color::hex(0xb36bff)};
    // Three ranks share a colour: 1 to 3 take the first, 4 to 6 the second, and 13 upwards the
    // last. The clamp keeps the index inside the array for ranks beyond 15 and for those below 1.
    const Color color = tiers[std::clamp((rank - 1) / 3, 0, 4)];
    c.polygon({{x - s * 0.38, y - s * 0.38},
               {x + s * 0.38, y - s * 0.38},
               {x + s * 0.38, y + s * 0.02},
               {x, y + s * 0.44},
               {x - s * 0.38, y + s * 0.02}});
    // The final true keeps the shield's path after filling, and the stroke below outlines that
    // same path.
    c.fillVertical(color.shade(0.35), color.shade(-0.15), y - s * 0.4, y + s * 0.45, true);
    c.stroke(colors::ink, s * 0.04);
    // Counts 1, 2, 3 within each colour: rank 7 has the third colour with one star, rank 9 the
    // same colour with three.
    const int stars = (rank - 1) % 3 + 1;
    for (int i = 0; i < stars; ++i) {
        // Centres the row on the shield: three stars sit at -0.2 s, 0 and 0.2 s, two at -0.1 s and
        // 0.1 s. The 2.0 matters, since integer division would push an even row to the right.
        drawStarShape(c, x + (i - (stars - 1) / 2.0) * s * 0.2, y - s * 0.22, s * 0.08,
                      colors::gold);
    }
    c.text(std::to_string(rank), x, y + s * 0.06, s * 0.34, colors::white, &colors::ink, s * 0.035);
}

}  // namespace

// The names are the table's keys, so they have to match what is looked up. Keys with %s or %i are
// stored with the placeholder as written; one entry serves the whole family and takes the actual
// value from the request.
void addPopupArt(ArtTable& t) {
    t["popups_bg.png"] = [](const Canvas& c, const ArtRequest&) { popupBoard(c); };
    t["popups_bg_tall.png"] = [](const Canvas& c, const ArtRequest&) { popupBoard(c); };
    t["watch_video_popup_bg.png"] = [](const Canvas& c, const ArtRequest&) {
        popupBoard(c);
        const double s = c.height();
        // Sparkles at the sides only: the message lines run across the middle.
        for (int i = 0; i < 12; ++i) {
            // Even stars go left and odd ones right. With noise between 0 and 1 they fall in 0.06
            // to 0.26 or 0.74 to 0.94 of the width, clear of the text.
            const double x = noise(21, i) * 0.2 + (i % 2 == 0 ? 0.06 : 0.74);
            c.star(c.width() * x, s * (0.15 + 0.7 * noise(22, i)), s * 0.02, s * 0.008, 4);
            c.fill(colors::gold.withAlpha(0.5));
        }
    };
    t["popups_close_button.png"] = roundButton(colors::red, Icon::Cross);
    t["popup_icon_bg.png"] = [](const Canvas& c, const ArtRequest&) {
        const double s = std::min(c.width(), c.height());
        c.circle(c.width() / 2, c.height() / 2, s * 0.46);
        c.fillRadial(Color::hex(0xfff8e1), Color::hex(0xffcc80), c.width() / 2, c.height() / 2,
                     s * 0.5, true);
        c.stroke(colors::wood, s * 0.05);
    };
    t["popups_marker_bg.png"] = [](const Canvas& c, const ArtRequest&) {
        const double h = c.height();
        // The radius is half of the plate's height, which makes the ends full half circles.
        c.roundedRect(h * 0.05, h * 0.1, c.width() - h * 0.1, h * 0.8, h * 0.4);
        c.fillStroke(Color::hex(0x3e2415), colors::gold, h * 0.06);
    };
    t["popups_button.png"] = pill(colors::buttonGreen);
    t["popups_button_video.png"] = pillWithIconRight(Color::hex(0x8e44ad), Icon::Video);
    t["popups_cake.png"] = [](const Canvas& c, const ArtRequest&) {
        drawCake(c, c.width() / 2, c.height() * 0.55, std::min(c.width(), c.height()) * 0.9);
    };
    t["popup_cake_icon.png"] = [](const Canvas& c, const ArtRequest&) {
        drawCake(c, c.width() / 2, c.height() * 0.55, std::min(c.width(), c.height()) * 0.9);
    };
    t["popup_clock_bg.png"] = [](const Canvas& c, const ArtRequest&) {
        const double r = std::min(c.width(), c.height()) / 2;
        // The outline is 0.08 r wide and centred on 0.96 r, so it just touches the canvas edge; a
        // larger radius would be cut off.
        c.circle(c.width() / 2, c.height() / 2, r * 0.96);
        c.fillStroke(colors::cream, colors::ink, r * 0.08);
        for (int i = 0; i < 12; ++i) {
            // Twelve dots in steps of 30 degrees, starting at the right.
            const double a = i * pi / 6;
            c.circle(c.width() / 2 + std::cos(a) * r * 0.75,
                     c.height() / 2 + std::sin(a) * r * 0.75, r * 0.05);
            c.fill(colors::ink);
        }
    };
    t["popup_clock_time.png"] = [](const Canvas& c, const ArtRequest&) {
        const double r = std::min(c.width(), c.height()) / 2;
        c.circle(c.width() / 2, c.height() / 2, r * 0.9);
        c.fill(Color::hex(0x66bb6a, 0.85));
    };
    t["popup_clock_arr.png"] = [](const Canvas& c, const ArtRequest&) {
        const double w = c.width();
        // The long tip is at the top and the widest point at 85 % of the height, so the unrotated
        // hand points straight up.
        c.polygon({{w / 2, 0},
                   {w * 0.95, c.height() * 0.85},
                   {w / 2, c.height()},
                   {w * 0.05, c.height() * 0.85}});
        c.fill(colors::red);
    };
    t["popup_clock_front.png"] = [](const Canvas& c, const ArtRequest&) {
        const double r = std::min(c.width(), c.height()) / 2;
        // The ring covers 0.89 r to 0.99 r. Laid over popup_clock_time.png at the same size, it
        // hides the edge of that disc at 0.9 r.
        c.circle(c.width() / 2, c.height() / 2, r * 0.94);
        c.stroke(Color::hex(0xb0bec5), r * 0.1);
        c.circle(c.width() / 2, c.height() / 2, r * 0.08);
        c.fill(colors::ink);
        c.ellipse(c.width() * 0.38, c.height() * 0.3, r * 0.3, r * 0.14);
        c.fill(colors::white.withAlpha(0.35));
    };
    // Its caption is centred: no icon beside it.
    t["button_yes.png"] = pill(colors::buttonGreen);
    t["rate_popup_button.png"] = pill(colors::buttonOrange);
    t["rate_popup_frog.png"] = popupFrog(0.6, 0, Icon::Achievement);
    t["something_went_watching_popup_frog.png"] = popupFrog(0.3, 0.5, Icon::Cross);
    t["thanks_for_watching_popup_frog.png"] = popupFrog(0.8, 0, Icon::Check);
    t["kids_mode_title_bg.png"] = [](const Canvas& c, const ArtRequest&) {
        drawRibbon(c, 0, 0, c.width(), c.height(), Color::hex(0x26a69a));
    };
    // The number buttons of the kids-mode lock carry their digit in the middle: no icon.
    t["exit_kids_mode_button.png"] = [](const Canvas& c, const ArtRequest&) {
        drawRoundButton(c, colors::red);
    };
    t["achievements_android.png"] = roundButton(colors::buttonGreen, Icon::Achievement);
    t["leaderboards_android.png"] = roundButton(colors::buttonBlue, Icon::Leaderboard);
    t["cloud_button_android.png"] = roundButton(Color::hex(0x29b6f6), Icon::Cloud);

    t["game_pause_popup_bg.png"] = [](const Canvas& c, const ArtRequest&) { popupBoard(c); };
    t["game_pause_popup_play.png"] = roundButton(colors::buttonGreen, Icon::Play);
    t["game_pause_popup_kids_mode_bt.png"] = roundButton(Color::hex(0x26a69a), Icon::Kids);
    t["game_pause_popup_home.png"] = roundButton(colors::buttonOrange, Icon::Home);
    t["game_pause_popup_sound_on.png"] = roundButton(colors::buttonBlue, Icon::SoundOn);
    t["game_pause_popup_sound_off.png"] = roundButton(Color::hex(0x90a4ae), Icon::SoundOff);
    t["game_pause_popup_music_on.png"] = roundButton(colors::buttonBlue, Icon::MusicOn);
    t["game_pause_popup_music_off.png"] = roundButton(Color::hex(0x90a4ae), Icon::MusicOff);

    t["language_popup_icon.png"] = roundButton(colors::buttonBlue, Icon::Globe);
    t["language_popup_flag_%s.png"] = [](const Canvas& c, const ArtRequest& r) {
        // The word carries the language code that drawFlag compares.
        drawFlag(c, r.word);
    };
    t["language_popup_chek.png"] = [](const Canvas& c, const ArtRequest&) {
        const double s = std::min(c.width(), c.height());
        c.circle(c.width() / 2, c.height() / 2, s * 0.46);
        c.fillStroke(colors::buttonGreen, colors::ink, s * 0.06);
        drawIcon(c, Icon::Check, c.width() / 2, c.height() / 2, s * 0.7);
    };

    // The rank bar: the track in the middle, the rank's name below it on the dark wood and
    // the numbers on a plate over the track's top edge.
    t["ranks_bar_holder.png"] = [](const Canvas& c, const ArtRequest&) {
        const double w = c.width();
        const double h = c.height();
        c.roundedRect(h * 0.03, h * 0.03, w - h * 0.06, h * 0.94, h * 0.2);
        c.fillStroke(Color::hex(0x4e342e, 0.92), colors::ink, h * 0.04);
        // The track is a fixed 492 by 30 and not a share of the canvas: resizing the picture moves
        // it but does not scale it. On a 600 by 100 canvas it spans x 54 to 546 and y 35 to 65.
        c.roundedRect(w * 0.5 - 246, h * 0.5 - 15, 492, 30, 15);
        c.fill(Color::hex(0x23150e));
    };
    t["ranks_bar_progress.png"] = [](const Canvas& c, const ArtRequest&) {
        const double h = c.height();
        // Fills the canvas from edge to edge without a margin, unlike the holder and the score
        // plate.
        c.roundedRect(0, 0, c.width(), h, h / 2);
        c.fillVertical(Color::hex(0xffe082), Color::hex(0xffa000), 0, h);
    };
    t["ranks_bar_score_bg.png"] = [](const Canvas& c, const ArtRequest&) {
        const double h = c.height();
        c.roundedRect(h * 0.06, h * 0.06, c.width() - h * 0.12, h * 0.88, h * 0.44);
        c.fillStroke(Color::hex(0x3e2723), colors::gold, h * 0.08);
    };
    t["popup_new_rank_bg.png"] = [](const Canvas& c, const ArtRequest&) {
        popupBoard(c);
        const double x = c.width() / 2;
        const double y = c.height() * 0.42;
        for (int i = 0; i < 16; ++i) {
            // Sixteen rays, one every 22.5 degrees. Each is 0.12 radians wide, about 7 degrees, so
            // they do not overlap and their transparency stays even. They are as long as the
            // canvas is wide and run over the board's rim too.
            const double a = i * pi / 8;
            c.polygon({{x, y},
                       {x + std::cos(a) * c.width(), y + std::sin(a) * c.width()},
                       {x + std::cos(a + 0.12) * c.width(), y + std::sin(a + 0.12) * c.width()}});
            c.fill(colors::gold.withAlpha(0.18));
        }
        // The title's banner over the top rim: the "new rank" title sits at the very top.
        const double w = c.width();
        const double h = c.height();
        // Drawn after the rays so that they do not shine through the title.
        c.roundedRect(w * 0.22, h * 0.005, w * 0.56, h * 0.245, h * 0.04);
        c.fillStroke(Color::hex(0x4a2c17), colors::gold, h * 0.012);
    };
    t["popup_new_rank_share.png"] = pillWithIconLeft(colors::buttonBlue, Icon::Share);
    // The index is the rank itself, counted from 1.
    t["new_rank_%i.png"] = [](const Canvas& c, const ArtRequest& r) { drawRankBadge(c, r.index); };
    t["popup_new_rank_energy.png"] = [](const Canvas& c, const ArtRequest&) {
        drawCake(c, c.width() / 2, c.height() * 0.55, std::min(c.width(), c.height()) * 0.9);
    };
    t["popup_new_rank_gems.png"] = [](const Canvas& c, const ArtRequest&) {
        const double s = std::min(c.width(), c.height());
        drawGem(c, c.width() * 0.4, c.height() * 0.55, s * 0.6);
        // Drawn second, so this smaller gem lies in front where the two overlap.
        drawGem(c, c.width() * 0.62, c.height() * 0.45, s * 0.55);
    };
}

}  // namespace content
