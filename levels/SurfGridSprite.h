#pragma once

#include "engine/nodes/Sprite.h"

namespace Bolo {

// A picture on the surf level's field: the frog, a toy or a splash, with the cell it stands in.
class SurfGridSprite : public eng::Sprite {
public:
    // An empty sprite; give it a picture with `setSpriteFrame`.
    static SurfGridSprite* create();

    bool getIsFrog() const { return isFrog; }
    void setIsFrog(bool frog) { isFrog = frog; }
    bool getIsToy() const { return isToy; }
    void setIsToy(bool toy) { isToy = toy; }
    int getRow() const { return row; }
    void setRow(int value) { row = value; }
    int getColumn() const { return column; }
    void setColumn(int value) { column = value; }

    SurfGridSprite() = default;

private:
    bool isFrog = false;
    bool isToy = false;
    int row = 0;
    int column = 0;
};

}  // namespace Bolo
