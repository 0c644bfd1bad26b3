#pragma once

#include <functional>
#include <map>
#include <string>

namespace Bolo {

class LevelScreen;

// Turns a level name of the catalogues into a new level screen.
class LevelFactory {
public:
    // Answers a new autoreleased level, or null when its `init()` failed.
    using Creator = std::function<LevelScreen*()>;

    // Every level the game has, under the names the catalogues use.
    void addShippedLevels();

    // Replaces an existing creator of that name.
    void addCreator(const std::string& name, Creator creator);
    bool canCreate(const std::string& name) const;
    // Null when the name is unknown or the level could not be made.
    LevelScreen* create(const std::string& name) const;
    const std::map<std::string, Creator>& getCreators() const { return creators_; }

private:
    std::map<std::string, Creator> creators_;
};

}  // namespace Bolo
