/*
 * Holds colours as red, green, blue and alpha doubles, nominally 0 to 1, with constexpr helpers
 * that return new values, and a palette built from them. Nothing clamps, so amounts outside the
 * stated ranges can leave 0 to 1.
 */
#pragma once

#include <cstdint>

namespace content {

struct Color {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;

    // Takes 0xRRGGBB: 0xf7c531 has red 0xf7, which is 247 / 255 or about 0.97.
    static constexpr Color hex(std::uint32_t rgb, double alpha = 1) {
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0,
                alpha};
    }
    constexpr Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Towards white (amount > 0) or black (amount < 0).
    constexpr Color shade(double amount) const {
        // Moves each channel by a share of its distance to the end: red 0.2 becomes 0.6 at amount
        // 0.5 and 0.1 at -0.5. Alpha stays.
        if (amount >= 0) {
            return {r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount, a};
        }
        return {r * (1 + amount), g * (1 + amount), b * (1 + amount), a};
    }
    // t = 0 gives x and t = 1 gives y; alpha is blended too.
    static constexpr Color mix(const Color& x, const Color& y, double t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
};

namespace colors {
inline constexpr Color white = Color::hex(0xffffff);
inline constexpr Color black = Color::hex(0x000000);
inline constexpr Color ink = Color::hex(0x2b2118);
inline constexpr Color cream = Color::hex(0xfff4d6);
inline constexpr Color wood = Color::hex(0xb9783f);
inline constexpr Color gold = Color::hex(0xf7c531);
inline constexpr Color gem = Color::hex(0x3fc6f0);
inline constexpr Color frogGreen = Color::hex(0x6cc644);
inline constexpr Color sky = Color::hex(0x8fd6f5);
inline constexpr Color grass = Color::hex(0x72c04a);
inline constexpr Color water = Color::hex(0x3aa6d8);
inline constexpr Color red = Color::hex(0xe8443a);
inline constexpr Color orange = Color::hex(0xf7931e);
inline constexpr Color buttonGreen = Color::hex(0x4cbb3c);
inline constexpr Color buttonBlue = Color::hex(0x3b8fe0);
inline constexpr Color buttonOrange = Color::hex(0xf5a623);
inline constexpr Color panel = Color::hex(0x7b4b2a);
}  // namespace colors

}  // namespace content
