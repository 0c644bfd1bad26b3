#pragma once

#include <string>

#include "shell/ll/ScreenLayer.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace Bolo {

// A screen with a background picture centred on it.
class ScreenLayer : public LL::ScreenLayer {
public:
    virtual eng::Sprite* getBgSprite() const;
    // The background is the sprite frame of that name; an empty name gives none.
    virtual bool initWithBackgroundFileName(const std::string& name);

    ScreenLayer() = default;

private:
    eng::Sprite* bgSprite_ = nullptr;
};

}  // namespace Bolo
