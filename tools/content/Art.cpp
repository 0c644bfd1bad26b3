#include "tools/content/Art.h"

namespace content {

const ArtTable& artTable() {
    static const ArtTable table = [] {
        ArtTable built;
        addInterfaceArt(built);
        return built;
    }();
    return table;
}

}  // namespace content
