// The toy shop and the candy shop.
#include "tools/content/Art.h"
#include "tools/content/ArtKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

namespace {

constexpr double pi = std::numbers::pi;

// A `toy` of 0 means a box without a label. The callers below use either a label or the check
// mark, not both; given both, the mark would be drawn over the toy.
void toyBox(const Canvas& c, int toy, bool done) {
    const double w = c.width();
    const double h = c.height();
    const Color cardboard = Color::hex(0xd7a86e);
    c.roundedRect(w * 0.08, h * 0.3, w * 0.84, h * 0.62, w * 0.04);
    c.fillVertical(cardboard.shade(0.1), cardboard.shade(-0.15), h * 0.3, h * 0.92, true);
    c.stroke(colors::ink, w * 0.03);
    // The flaps are drawn after the body so that they lie over its top edge at 0.3h. They lean out
    // to the left and right borders of the picture and meet at the middle.
    c.polygon({{w * 0.08, h * 0.3}, {w * 0.0, h * 0.15}, {w * 0.4, h * 0.15}, {w * 0.5, h * 0.3}});
    c.polygon({{w * 0.92, h * 0.3}, {w * 1.0, h * 0.15}, {w * 0.6, h * 0.15}, {w * 0.5, h * 0.3}});
    c.fillStroke(cardboard.shade(0.2), colors::ink, w * 0.025);
    if (toy > 0) {
        // The label shows the toy that belongs inside.
        c.roundedRect(w * 0.25, h * 0.45, w * 0.5, h * 0.38, w * 0.05);
        c.fill(colors::white.withAlpha(0.85));
        drawToy(c, toy, w / 2, h * 0.64, w * 0.36);
    }
    if (done) {
        drawIcon(c, Icon::Check, w / 2, h * 0.6, w * 0.5);
    }
}

void shopFrog(const Canvas& c, const ArtRequest& r) {
    FrogLook look;
    look.body = Color::hex(0x66bb6a);
    // Frames 1 to 24 are timed by their own number: frame 1 gives p = 0, frame 24 gives p = 1, and
    // the mouth is widest around frames 12 and 13. The divisor 23.0 belongs to the limit 24, so
    // change them together.
    if (r.index <= 24) {
        // Mouth opening then closing on the candy.
        const double p = (r.index - 1) / 23.0;
        look.mouth = std::sin(p * pi);
    } else {
        // In later frames the frog sways once and squashes twice per run of the progress; both
        // sines are 0 at its ends.
        const double p = r.progress();
        look.lean = 0.06 * std::sin(p * 2 * pi);
        look.squash = 0.08 * std::sin(p * 4 * pi);
        // The blink is centred between frames 97 and 98: frames 96 to 99 give 0.25, 0.75, 0.75 and
        // 0.25.
        look.blink = (r.index >= 96 && r.index <= 99) ? 1 - std::abs(r.index - 97.5) / 2 : 0;
    }
    drawFrog(c, c.width() / 2, c.height() * 0.55, c.width() * 0.85, look);
}

}  // namespace

void addShopLevelArt(ArtTable& t) {
    t["toys_shop_toy_%i.png"] = [](const Canvas& c, const ArtRequest& r) {
        drawToy(c, r.index, c.width() / 2, c.height() / 2, c.width() * 0.9);
    };
    t["toys_shop_effect_%.4i.png"] = [](const Canvas& c, const ArtRequest& r) {
        drawBurst(c, r.progress(), Color::hex(0xfff176), 6);
    };
    t["toys_shop_box.png"] = [](const Canvas& c, const ArtRequest&) { toyBox(c, 0, false); };
    t["toys_shop_box_%i.png"] = [](const Canvas& c, const ArtRequest& r) {
        toyBox(c, r.index, false);
    };
    t["toys_shop_box_done.png"] = [](const Canvas& c, const ArtRequest&) { toyBox(c, 0, true); };
    t["candy_shop_candy_%i.png"] = [](const Canvas& c, const ArtRequest& r) {
        drawCandy(c, c.width() / 2, c.height() / 2, c.width() * 0.9, r.index);
    };
    t["candy_shop_candy_shadow_%i.png"] = [](const Canvas& c, const ArtRequest& r) {
        // The candy's silhouette: where it goes, or what the frog wants.
        c.save();
        drawCandy(c, c.width() / 2, c.height() / 2, c.width() * 0.9, r.index);
        c.restore();
        // ATOP paints only where the candy has already left pixels, so the empty surroundings stay
        // transparent although cairo_paint() covers the whole canvas. The candy must therefore be
        // drawn first and alone. At an opacity of 0.55 the tint lets some of the candy's own
        // colours through.
        cairo_set_operator(c.cr(), CAIRO_OPERATOR_ATOP);
        cairo_set_source_rgba(c.cr(), 0.15, 0.1, 0.2, 0.55);
        cairo_paint(c.cr());
        // The operator stays set on the context until it is changed, so it goes back to cairo's
        // default for whatever is drawn next.
        cairo_set_operator(c.cr(), CAIRO_OPERATOR_OVER);
    };
    t["candy_shop_anim_%.4i.png"] = [](const Canvas& c, const ArtRequest& r) {
        drawBurst(c, r.progress(), Color::hex(0xf48fb1), 7);
    };
    t["candy_shop_boble.png"] = [](const Canvas& c, const ArtRequest&) {
        const double w = c.width();
        const double h = c.height();
        c.ellipse(w / 2, h * 0.42, w * 0.46, h * 0.38);
        c.polygon({{w * 0.3, h * 0.7}, {w * 0.18, h * 0.98}, {w * 0.45, h * 0.76}});
        c.fill(colors::white);
        c.ellipse(w / 2, h * 0.42, w * 0.46, h * 0.38);
        c.stroke(colors::ink, w * 0.02);
    };
    // The function itself serves as the painter, as it already takes the canvas and the request.
    t["fruit_frog%.4i.png"] = shopFrog;
}

}  // namespace content
