#pragma once

#include <string>
#include <utility>

#include "engine/events/EventCustom.h"

namespace LL {

class SuperSonicManager;

// An outcome of the rewarded-video network, announced on the engine's event dispatcher.
class SuperSonicManagerEvent : public eng::EventCustom {
public:
    SuperSonicManager* getSender() const { return sender_; }
    void setSender(SuperSonicManager* sender) { sender_ = sender; }

protected:
    explicit SuperSonicManagerEvent(std::string eventName)
        : eng::EventCustom(std::move(eventName)) {}

private:
    SuperSonicManager* sender_ = nullptr;
};

}  // namespace LL
