#pragma once

#include <string>
#include <vector>

namespace LL {

// The native callbacks of the host's saved-games helper. A host calls them from any of its
// threads; each copies its arguments and queues the work for the main thread, where the game
// services hear of it (when they are the platform's class). The director must exist.
struct SavedGamesHelperCallbacks {
    static void showSavesCallback(bool selected);
    static void saveCallback(const std::string& slot);
    static void syncFinishedCallback(bool succeeded);
    static void loadCallback(const std::string& slot, const std::vector<signed char>& data);
    static void mergeCallback(const std::string& firstSlot, const std::string& secondSlot,
                              const std::vector<signed char>& firstData,
                              const std::vector<signed char>& secondData);
};

}  // namespace LL
