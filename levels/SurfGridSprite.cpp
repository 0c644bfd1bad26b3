/*
 * Makes the surf field's sprites through the engine's object factory.
 */
#include "levels/SurfGridSprite.h"

namespace Bolo {

SurfGridSprite* SurfGridSprite::create() {
    return eng::createObject<SurfGridSprite>();
}

}  // namespace Bolo
