#pragma once

#include "tools/content/Canvas.h"

#include <string>

namespace content {

// Shapes shared by many pictures. Positions and sizes are in the canvas's design units.

enum class Symbol { Circle, Heart, Star, Triangle, Square, Drop, Diamond, Cross, None };

struct FrogLook {
    Color body = colors::frogGreen;
    Symbol symbol = Symbol::None;
    double squash = 0;  // -1 stretched up … 1 flattened
    double blink = 0;   // 0 eyes open … 1 closed
    double mouth = 0;   // 0 smile … 1 wide open
    double lean = 0;    // radians
    bool cheeks = true;
};

// A frog seen from the front, centred on (x, y), `size` wide.
void drawFrog(const Canvas& c, double x, double y, double size, const FrogLook& look);
// The eyes alone (for blink overlays), centred, `size` wide.
void drawFrogEyes(const Canvas& c, double x, double y, double size, const Color& body,
                  double blink);
void drawSymbol(const Canvas& c, Symbol symbol, double x, double y, double size, const Color& fill,
                const Color& outline);

// A glossy round or rounded-rectangle button face filling the canvas.
void drawRoundButton(const Canvas& c, const Color& color);
void drawPillButton(const Canvas& c, const Color& color);

enum class Icon {
    Home,
    Play,
    Pause,
    Help,
    Next,
    Back,
    Menu,
    Settings,
    Cards,
    Missions,
    Video,
    Cake,
    Gem,
    Clock,
    Plus,
    Check,
    Cross,
    Share,
    Cloud,
    Leaderboard,
    Achievement,
    SoundOn,
    SoundOff,
    MusicOn,
    MusicOff,
    Replay,
    Kids,
    Globe,
    Lock,
    Exit
};
// A white icon with a dark outline, centred, about `size` across.
void drawIcon(const Canvas& c, Icon icon, double x, double y, double size);

void drawGem(const Canvas& c, double x, double y, double size);
void drawCake(const Canvas& c, double x, double y, double size);
void drawClockFace(const Canvas& c, double x, double y, double radius);
void drawCloud(const Canvas& c, double x, double y, double width, const Color& color);
void drawStarShape(const Canvas& c, double x, double y, double radius, const Color& color);
void drawCandy(const Canvas& c, double x, double y, double size, int kind);
void drawFruit(const Canvas& c, const std::string& fruit, double x, double y, double size);
void drawToy(const Canvas& c, int kind, double x, double y, double size);
// A fruit of the port level with its frog's mark in a white badge at its lower right, so that
// the kinds are told apart without their colours.
void drawPortFruit(const Canvas& c, const std::string& fruit, double x, double y, double size);
// A port sack, `size` wide and high from its top-left corner (x, y), showing its fruit.
void drawFruitBag(const Canvas& c, const std::string& fruit, double x, double y, double size);
void drawBubble(const Canvas& c, double x, double y, double radius, double alpha);
// Rays and drops flying out from the centre; `progress` 0…1 grows and fades them.
void drawBurst(const Canvas& c, double progress, const Color& color, int rays);
void drawSplash(const Canvas& c, double progress, const Color& color);
void drawWaves(const Canvas& c, double phase, double y, double amplitude, const Color& color);
// A wooden or coloured board with a darker rim, filling the rectangle.
void drawPanel(const Canvas& c, double x, double y, double w, double h, const Color& color);
// A hand pointing up-left (tutorial pointer).
void drawHand(const Canvas& c, double x, double y, double size, double press);
void drawRibbon(const Canvas& c, double x, double y, double w, double h, const Color& color);

// The eight frog colours of the double-tap level, and each one's symbol.
struct FrogColor {
    const char* name;
    Color color;
    Symbol symbol;
};
const FrogColor& frogColor(const std::string& name);
const FrogColor* frogColors();  // eight entries
inline constexpr int kFrogColorCount = 8;

// A small deterministic hash for scattering decorations.
double noise(int seed, int index);

}  // namespace content
