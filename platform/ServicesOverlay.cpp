/*
 * Paints the rewarded video and the notices in design points over the scene, and sorts SDL events
 * into those the overlay keeps and those the game gets. Drawing asks the source afresh each frame,
 * while the labels are kept between frames and remade only when their font size changes. Events
 * take a separate path: key codes and press positions are translated here, and `OverlayInput`
 * decides whether they are taken. The design's y axis points up, so the layout counts down from
 * the top edge.
 */
#include "platform/ServicesOverlay.h"

#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/nodes/Label.h"
#include "platform/SdlInput.h"
#include "platform/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {

namespace {

// Sizes are for a design height of 640 points and scale with it.
constexpr float kReferenceHeight = 640.0f;

// The fourth number is alpha: 235 of 255 lets about 8% of the scene through the shade, and 180
// about 29% through a notice strip.
const eng::Color4B kShade{0, 0, 0, 235};
const eng::Color4B kPicture{28, 38, 66, 255};
const eng::Color4B kTrack{255, 255, 255, 50};
const eng::Color4B kPlayed{250, 200, 80, 255};
const eng::Color4B kButton{255, 255, 255, 60};
const eng::Color4B kText{255, 255, 255, 255};
const eng::Color4B kDimText{200, 200, 200, 255};
const eng::Color4B kNoticeStrip{0, 0, 0, 180};

void fill(SdlRenderer& renderer, const eng::Rect& rect, const eng::Color4B& color) {
    renderer.fillRect(eng::AffineTransform(), rect, color, eng::BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

// Makes the label on first use, then only changes what changed, so glyphs are laid out once.
eng::Label* placeLabel(eng::RefPtr<eng::Label>& label, const std::string& text, float size,
                       eng::TextHAlignment alignment = eng::TextHAlignment::CENTER) {
    // A font size is fixed when the label is made, so a new design height, which changes the
    // scale, means a new label. `alignment` matters only at that moment.
    if (!label || label->getFontSize() != size) {
        label = eng::Label::createWithSystemFont(text, "", size, eng::Size(), alignment);
    }
    if (label && label->getString() != text) {
        label->setString(text);
    }
    return label.get();
}

void drawLabel(SdlRenderer& renderer, eng::Label* label, const eng::Vec2& at,
               const eng::Color4B& color, const eng::Vec2& anchor = {0.5f, 0.5f}) {
    if (label == nullptr) {
        return;
    }
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    label->setTextColor(color);
    // The label belongs to no scene, so it is visited directly, with an identity transform that
    // leaves its position in design points.
    label->visit(renderer, eng::AffineTransform());
}

}  // namespace

ServicesOverlay::ServicesOverlay(OverlaySource& source, SdlRenderer& renderer)
    : source_(source), renderer_(&renderer), input_(source) {
    renderer_->addOverlay(this);
}

ServicesOverlay::~ServicesOverlay() {
    if (renderer_ != nullptr) {
        renderer_->removeOverlay(this);
    }
}

// The destructor then skips `removeOverlay` on a renderer that no longer exists.
void ServicesOverlay::rendererGone() {
    renderer_ = nullptr;
}

// Without a view the point cannot be converted, so the press cannot be tested against the button:
// it is only swallowed while a video covers the game.
bool ServicesOverlay::takePressAt(float windowX, float windowY) {
    const eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    if (view == nullptr) {
        return input_.covers();
    }
    return input_.takePress(view->convertFrameToDesign({windowX, windowY}));
}

bool ServicesOverlay::takeEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode key = event.key.keysym.sym;
            // Let through before any other test, so screenshots work during a video too.
            if (key == SDLK_F12) {
                return false;
            }
            const std::optional<eng::EventKeyboard::KeyCode> code = SdlInput::keyCodeOf(key);
            if (!code) {
                // The game has no use for the key; only a press that the video covers is taken.
                return event.type == SDL_KEYDOWN && input_.covers();
            }
            // Releases are asked about even when no video covers the game now, since the press may
            // have been taken while one did.
            if (event.type == SDL_KEYUP) {
                return input_.takeKeyUp(*code);
            }
            return input_.takeKeyDown(*code, event.key.repeat != 0);
        }
        case SDL_MOUSEBUTTONDOWN:
            // A touchscreen's own finger events decide for it; other buttons never skip.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return input_.covers();
            }
            return takePressAt(static_cast<float>(event.button.x),
                               static_cast<float>(event.button.y));
        case SDL_FINGERDOWN: {
            const eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
            if (view == nullptr) {
                return input_.covers();
            }
            // SDL gives finger positions as fractions of the window, so they are scaled to frame
            // units first: 0.5 across a frame 1136 wide is 568.
            return takePressAt(event.tfinger.x * view->getFrameSize().width,
                               event.tfinger.y * view->getFrameSize().height);
        }
        default:
            return false;
    }
}

void ServicesOverlay::drawOverlay(SdlRenderer& renderer) {
    const eng::Size design = eng::Director::getInstance()->getWinSize();
    // The scale comes from the design height, so an empty design would give labels of size zero.
    if (design.width <= 0.0f || design.height <= 0.0f) {
        return;
    }
    if (const std::optional<OverlaySource::Video> video = source_.coveringVideo()) {
        drawVideo(renderer, *video, design);
    }
    // Notices come after the video and so stay readable on top of its shade.
    const std::vector<std::string> lines = source_.noticeLines();
    if (!lines.empty()) {
        drawNotices(renderer, lines, design);
    }
}

void ServicesOverlay::drawVideo(SdlRenderer& renderer, const OverlaySource::Video& video,
                                const eng::Size& design) {
    const float scale = design.height / kReferenceHeight;
    const float centreX = design.width * 0.5f;
    fill(renderer, {0.0f, 0.0f, design.width, design.height}, kShade);

    // The "picture": a box with the title, the seconds left and what they are for.
    const eng::Rect picture(design.width * 0.2f, design.height * 0.3f, design.width * 0.6f,
                            design.height * 0.55f);
    fill(renderer, picture, kPicture);
    const float top = picture.getMaxY();
    drawLabel(renderer, placeLabel(video_.title, "Rewarded video", 34.0f * scale),
              {centreX, top - 44.0f * scale}, kText);
    // Rounded up, so 4.2 seconds left shows 5 and 0 appears only once the time is up. The `max`
    // below keeps an overrun from showing a negative number.
    const int secondsLeft = static_cast<int>(std::ceil(video.secondsLeft));
    drawLabel(
        renderer,
        placeLabel(video_.countdown, std::to_string(std::max(0, secondsLeft)), 120.0f * scale),
        {centreX, picture.getMidY() - 6.0f * scale}, kPlayed);
    drawLabel(renderer, placeLabel(video_.caption, "The reward comes at the end", 24.0f * scale),
              {centreX, picture.origin.y + 36.0f * scale}, kDimText);

    // The time played.
    const eng::Rect track(picture.origin.x, picture.origin.y - 26.0f * scale, picture.size.width,
                          8.0f * scale);
    fill(renderer, track, kTrack);
    // With 12 of 30 seconds left the bar is 0.6 full. A video of no length counts as fully played,
    // which also avoids dividing by zero.
    const double played =
        video.seconds > 0.0 ? std::clamp(1.0 - video.secondsLeft / video.seconds, 0.0, 1.0) : 1.0;
    fill(renderer,
         {track.origin.x, track.origin.y, track.size.width * static_cast<float>(played),
          track.size.height},
         kPlayed);

    // The rectangle comes from `OverlayInput`, which also judges the presses, so layout changes
    // belong there and not here.
    const eng::Rect button = skipButtonRect(design);
    fill(renderer, button, kButton);
    drawLabel(renderer, placeLabel(video_.skip, "Skip", 30.0f * scale),
              {button.getMidX(), button.getMidY()}, kText);
    // Anchored at its right middle, so the text grows leftwards and ends 18 scaled points before
    // the button.
    drawLabel(renderer,
              placeLabel(video_.hint, "Esc or Space skips it, without the reward", 20.0f * scale,
                         eng::TextHAlignment::RIGHT),
              {button.origin.x - 18.0f * scale, button.getMidY()}, kDimText, {1.0f, 0.5f});
}

void ServicesOverlay::drawNotices(SdlRenderer& renderer, const std::vector<std::string>& lines,
                                  const eng::Size& design) {
    const float scale = design.height / kReferenceHeight;
    const float margin = 16.0f * scale;
    const float padding = 6.0f * scale;
    const float size = 22.0f * scale;
    // Grows but never shrinks: labels of rows no longer used wait for the next longer list. Each
    // row reuses the label at its own index.
    if (notices_.size() < lines.size()) {
        notices_.resize(lines.size());
    }
    float y = design.height;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        eng::Label* label = placeLabel(notices_[i], lines[i], size, eng::TextHAlignment::LEFT);
        if (label == nullptr) {
            continue;
        }
        // Long lines wrap rather than run off the screen.
        label->setMaxLineWidth(design.width - 2.0f * margin);
        // Measured after the wrap width is set, so a wrapped line gets a taller strip. At scale 1
        // a text 26 high makes a strip of 38, from y 640 down to 602, where the next one begins.
        const float height = label->getContentSize().height + 2.0f * padding;
        fill(renderer, {0.0f, y - height, design.width, height}, kNoticeStrip);
        drawLabel(renderer, label, {margin, y - padding}, kText, {0.0f, 1.0f});
        y -= height;
    }
}

}  // namespace platform
