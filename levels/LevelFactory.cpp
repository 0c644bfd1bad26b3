/*
 * Maps level names to the functions that build the levels. addShippedLevels() fills the map
 * through addCreator(), and a name that was not added gives null from create(). Nothing is built
 * at registration: the stored function runs at each create() call, so levels are made on demand.
 */
#include "levels/LevelFactory.h"

#include <utility>

#include "levels/LevelBossBamboo.h"
#include "levels/LevelBossHockey.h"
#include "levels/LevelBossMechanic.h"
#include "levels/LevelBossNinja.h"
#include "levels/LevelBossSumo.h"
#include "levels/LevelCandyShop.h"
#include "levels/LevelDoubleVindlet.h"
#include "levels/LevelJumpsLily.h"
#include "levels/LevelPaintTheFrog.h"
#include "levels/LevelPort.h"
#include "levels/LevelSlideTheFrog.h"
#include "levels/LevelSpaceJelly.h"
#include "levels/LevelSurfTheFrog.h"
#include "levels/LevelToysShop.h"
#include "levels/LevelUnderWater.h"

namespace Bolo {

void LevelFactory::addShippedLevels() {
    // Every level of the catalogue, under its catalogue name.
    addCreator("DoubleVindlet", &LevelDoubleVindlet::create);
    addCreator("BossSumo", &LevelBossSumo::create);
    addCreator("Port", &LevelPort::create);
    addCreator("BossMechanic", &LevelBossMechanic::create);
    addCreator("BossNinja", &LevelBossNinja::create);
    addCreator("SpaceJelly", &LevelSpaceJelly::create);
    addCreator("CandyShop", &LevelCandyShop::create);
    addCreator("SurfTheFrog", &LevelSurfTheFrog::create);
    addCreator("BossHockey", &LevelBossHockey::create);
    addCreator("BossBamboo", &LevelBossBamboo::create);
    addCreator("SlideTheFrog", &LevelSlideTheFrog::create);
    addCreator("PaintTheFrog", &LevelPaintTheFrog::create);
    addCreator("JumpsLily", &LevelJumpsLily::create);
    addCreator("ToysShop", &LevelToysShop::create);
    addCreator("UnderWater", &LevelUnderWater::create);
}

// A second creator under the same name replaces the first, so a shipped level can be swapped by
// adding its name again after addShippedLevels().
void LevelFactory::addCreator(const std::string& name, Creator creator) {
    creators_[name] = std::move(creator);
}

bool LevelFactory::canCreate(const std::string& name) const {
    return creators_.count(name) != 0;
}

// Gives null for an unknown name, for an empty creator and when the level's own create() returns
// null, so the caller has to check the result.
LevelScreen* LevelFactory::create(const std::string& name) const {
    const auto entry = creators_.find(name);
    if (entry == creators_.end() || !entry->second) {
        return nullptr;
    }
    return entry->second();
}

}  // namespace Bolo
