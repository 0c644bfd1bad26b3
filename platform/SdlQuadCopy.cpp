#include "platform/SdlQuadCopy.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

struct Step {
    double x = 0.0;
    double y = 0.0;

    Step operator-(Step other) const { return {x - other.x, y - other.y}; }
    Step operator*(double factor) const { return {x * factor, y * factor}; }
    Step operator/(double divisor) const { return {x / divisor, y / divisor}; }
    double dot(Step other) const { return x * other.x + y * other.y; }
    double cross(Step other) const { return x * other.y - y * other.x; }
    double length() const { return std::hypot(x, y); }
    double degrees() const { return std::atan2(y, x) * 180.0 / std::numbers::pi; }
};

// Sheet rectangles are whole texels written as decimals.
constexpr double kTexelSlack = 1e-3;
// A turned node's float transform is square only to about this share of its scale.
constexpr double kSkewSlack = 1e-4;
// Quarter turns computed in floats come out this close to one; SDL turns exact quarters by
// moving texels, and anything else by resampling.
constexpr double kQuarterTurnSlack = 1e-3;

bool onWholeTexel(float value) {
    return std::fabs(value - std::round(value)) <= kTexelSlack;
}

int texels(float value) {
    return static_cast<int>(std::lround(value));
}

// In [0, 360), exactly on a quarter turn when that close to one.
double normalised(double degrees) {
    double turn = std::fmod(degrees, 360.0);
    if (turn < 0.0) {
        turn += 360.0;
    }
    const double quarter = std::round(turn / 90.0) * 90.0;
    if (std::fabs(turn - quarter) <= kQuarterTurnSlack) {
        turn = quarter;
    }
    return turn >= 360.0 ? 0.0 : turn;
}

// How far a turn is from none, either way round.
double awayFromUpright(double degrees) {
    return std::min(degrees, 360.0 - degrees);
}

double pixelEdge(double position) {
    return std::round(position);
}

SDL_RendererFlip flipBoth() {
    return static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL);
}

}  // namespace

std::optional<QuadCopy> quadCopyFor(const eng::SpriteQuad& quad,
                                    const eng::AffineTransform& toPixels) {
    const eng::Rect& picture = quad.textureRect;
    const float storedWidth = quad.rotated ? picture.size.height : picture.size.width;
    const float storedHeight = quad.rotated ? picture.size.width : picture.size.height;
    if (!onWholeTexel(picture.origin.x) || !onWholeTexel(picture.origin.y) ||
        !onWholeTexel(storedWidth) || !onWholeTexel(storedHeight) || texels(storedWidth) < 1 ||
        texels(storedHeight) < 1) {
        return std::nullopt;
    }
    QuadCopy copy;
    copy.source = {texels(picture.origin.x), texels(picture.origin.y), texels(storedWidth),
                   texels(storedHeight)};

    // Both the texel and the pixel of a point are affine in the quad's (u, v).
    const auto texel = [&](float u, float v) {
        const eng::Vec2 point = quad.texturePointAt(u, v);
        return Step{point.x - static_cast<double>(copy.source.x),
                    point.y - static_cast<double>(copy.source.y)};
    };
    const auto pixel = [&](float u, float v) {
        const eng::Vec2 point = toPixels.apply({quad.quad.getMinX() + u * quad.quad.size.width,
                                                quad.quad.getMinY() + v * quad.quad.size.height});
        return Step{point.x, point.y};
    };
    const Step texelOrigin = texel(0.0f, 0.0f);
    const Step texelU = texel(1.0f, 0.0f) - texelOrigin;
    const Step texelV = texel(0.0f, 1.0f) - texelOrigin;
    const Step pixelOrigin = pixel(0.0f, 0.0f);
    const Step pixelU = pixel(1.0f, 0.0f) - pixelOrigin;
    const Step pixelV = pixel(0.0f, 1.0f) - pixelOrigin;
    const double texelArea = texelU.cross(texelV);
    if (texelArea == 0.0) {
        return std::nullopt;
    }
    // Where one texel to the right and one texel down in the stored block go on the target.
    const Step across = (pixelU * texelV.y - pixelV * texelU.y) / texelArea;
    const Step down = (pixelV * texelU.x - pixelU * texelV.x) / texelArea;
    const double acrossLength = across.length();
    const double downLength = down.length();
    const double scales = acrossLength * downLength;
    if (scales == 0.0 || std::fabs(across.dot(down)) > kSkewSlack * scales) {
        return std::nullopt;
    }

    // Two ways draw each picture; the one nearer upright turns least (none, when it can).
    const double acrossDegrees = across.degrees();
    const bool mirrored = across.cross(down) < 0.0;
    QuadCopy other = copy;
    copy.angle = normalised(acrossDegrees);
    copy.flip = mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    other.angle = normalised(acrossDegrees + 180.0);
    other.flip = mirrored ? SDL_FLIP_HORIZONTAL : flipBoth();
    if (awayFromUpright(other.angle) < awayFromUpright(copy.angle)) {
        copy = other;
    }

    const eng::Vec2 middle = toPixels.apply(quad.quad.center());
    double centreX = middle.x;
    double centreY = middle.y;
    double width = acrossLength * copy.source.w;
    double height = downLength * copy.source.h;
    if (std::fmod(copy.angle, 90.0) == 0.0) {
        // The picture stays a box of the target's rows and columns: its edges go to whole
        // pixels, as the triangles' pixel centres would.
        const bool quarter = copy.angle == 90.0 || copy.angle == 270.0;
        const double boxWidth = quarter ? height : width;
        const double boxHeight = quarter ? width : height;
        const double left = pixelEdge(centreX - boxWidth / 2.0);
        const double right = pixelEdge(centreX + boxWidth / 2.0);
        const double top = pixelEdge(centreY - boxHeight / 2.0);
        const double bottom = pixelEdge(centreY + boxHeight / 2.0);
        centreX = (left + right) / 2.0;
        centreY = (top + bottom) / 2.0;
        width = quarter ? bottom - top : right - left;
        height = quarter ? right - left : bottom - top;
    }
    copy.destination = {static_cast<float>(centreX - width / 2.0),
                        static_cast<float>(centreY - height / 2.0), static_cast<float>(width),
                        static_cast<float>(height)};
    return copy;
}

}  // namespace platform
