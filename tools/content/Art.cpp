/*
 * Builds the table of drawing functions on the first call and returns that same table afterwards;
 * each group adds its own entries, and C++ runs the initialiser once.
 */
#include "tools/content/Art.h"

namespace content {

const ArtTable& artTable() {
    static const ArtTable table = [] {
        ArtTable built;
        addInterfaceArt(built);
        addPopupArt(built);
        addMenuArt(built);
        addCardArt(built);
        addPrizeArt(built);
        addFrogLevelArt(built);
        addShopLevelArt(built);
        addWaterLevelArt(built);
        addBossArt(built);
        addBackgroundArt(built);
        addFlipbookArt(built);
        return built;
    }();
    return table;
}

}  // namespace content
