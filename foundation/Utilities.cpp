#include "foundation/Utilities.h"

#include <utility>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/media/Image.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "foundation/UtilitiesAndroid.h"

namespace LL {

namespace {

Utilities* instance = nullptr;

// Restarting from the beginning ends when every replacement shortens the text. Otherwise it
// may not: "ab" -> "bbaa" on "aab" grows for ever although "bbaa" holds no "ab". Past this
// many restarts per character the search moves on after the inserted text.
constexpr std::size_t kRestartsPerCharacter = 64;
constexpr std::size_t kMinimumRestarts = 4096;

double cross(double ox, double oy, double px, double py, double qx, double qy) {
    return (px - ox) * (qy - oy) - (py - oy) * (qx - ox);
}

// One left-to-right pass from `position`; empty matches advance by one character, so an
// empty searched text puts the replacement between all characters and at both ends.
std::string replaceOnward(std::string text, std::size_t position, const std::string& searched,
                          const std::string& replacement) {
    while (position <= text.size()) {
        const std::size_t found = text.find(searched, position);
        if (found == std::string::npos) {
            break;
        }
        text.replace(found, searched.size(), replacement);
        position = found + replacement.size();
        if (searched.empty()) {
            ++position;
        }
    }
    return text;
}

}  // namespace

Utilities* Utilities::shared() {
    if (instance == nullptr) {
        instance = new UtilitiesAndroid();
    }
    return instance;
}

void Utilities::destroy() {
    delete instance;
    instance = nullptr;
}

Utilities::~Utilities() = default;

bool Utilities::isInternetAvailable() {
    return true;
}

std::vector<std::string> Utilities::separateString(const std::string& text,
                                                   const std::string& separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        if (!text.empty()) {
            pieces.push_back(text);
        }
        return pieces;
    }
    // Walking a position instead of erasing the front keeps long texts linear.
    std::size_t start = 0;
    for (std::size_t found = text.find(separator); found != std::string::npos;
         found = text.find(separator, start)) {
        pieces.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    if (start < text.size()) {
        pieces.push_back(text.substr(start));
    }
    return pieces;
}

std::string Utilities::replaceSubString(const std::string& text, const std::string& searched,
                                        const std::string& replacement) {
    if (searched.empty() || replacement.find(searched) != std::string::npos) {
        return replaceOnward(text, 0, searched, replacement);
    }
    std::string result = text;
    const std::size_t restartLimit = kMinimumRestarts + kRestartsPerCharacter * text.size();
    for (std::size_t restarts = 0;; ++restarts) {
        const std::size_t found = result.find(searched);
        if (found == std::string::npos) {
            return result;
        }
        result.replace(found, searched.size(), replacement);
        if (restarts == restartLimit) {
            return replaceOnward(std::move(result), found + replacement.size(), searched,
                                 replacement);
        }
    }
}

bool Utilities::intersection(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                             float y4) {
    // In double: the products of two float crosses overflow float for large coordinates.
    const double side1 = cross(x3, y3, x4, y4, x1, y1) * cross(x3, y3, x4, y4, x2, y2);
    const double side2 = cross(x1, y1, x2, y2, x3, y3) * cross(x1, y1, x2, y2, x4, y4);
    return side1 < 0 && side2 < 0;
}

bool Utilities::lineIntersectionRect(const eng::Vec2& a, const eng::Vec2& b,
                                     const eng::Rect& rect) {
    if (rect.containsPoint(b) || rect.containsPoint(a)) {
        return true;
    }
    const float left = rect.getMinX();
    const float right = rect.getMaxX();
    const float bottom = rect.getMinY();
    const float top = rect.getMaxY();
    return intersection(a.x, a.y, b.x, b.y, left, bottom, left, top) ||
           intersection(a.x, a.y, b.x, b.y, right, bottom, right, top) ||
           intersection(a.x, a.y, b.x, b.y, left, bottom, right, bottom) ||
           intersection(a.x, a.y, b.x, b.y, left, top, right, top);
}

void Utilities::spriteToImage(eng::Sprite* sprite, ImageCallback callback) {
    eng::Sprite* picture =
        sprite == nullptr ? nullptr : eng::Sprite::createWithSpriteFrame(sprite->getSpriteFrame());
    imageCallback_ = std::move(callback);
    renderTexture_ = nullptr;
    eng::Renderer& renderer = eng::Director::getInstance()->getRenderer();
    if (picture == nullptr) {
        eng::logWarning("spriteToImage: the sprite has no picture to render");
    } else {
        const eng::Size size = picture->getContentSize();
        // Null, with a warning, for a picture less than a pixel wide or high.
        renderTexture_ =
            eng::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height),
                                       eng::Texture2D::PixelFormat::RGBA8888);
        if (renderTexture_) {
            picture->setPosition(size.width / 2, size.height / 2);
            renderTexture_->begin();
            picture->visit(renderer, eng::AffineTransform::identity());
            renderTexture_->end();
        }
    }
    // Custom commands run after everything drawn before them in the frame, so the texture
    // is read once it has really been drawn: no z-order is needed to place the command.
    latestRequest_.end();
    renderer.addCustomCommand(eng::guarded(latestRequest_.token(), [this] { deliverImage(); }));
}

void Utilities::deliverImage() {
    latestRequest_.end();
    const eng::RefPtr<eng::Image> image =
        eng::RefPtr<eng::Image>::adopt(renderTexture_ ? renderTexture_->newImage(true) : nullptr);
    // A copy: the callback may make the next request, which replaces the stored one.
    const ImageCallback callback = imageCallback_;
    if (callback) {
        callback(image.get());
    }
}

}  // namespace LL
