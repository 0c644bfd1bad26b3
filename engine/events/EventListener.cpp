/*
 * Stores the type and id that a derived listener passes to its constructor.
 */
#include "engine/events/EventListener.h"

#include <utility>

namespace eng {

EventListener::EventListener(Type type, std::string listenerId)
    : type_(type), listenerId_(std::move(listenerId)) {}

EventListener::~EventListener() = default;

}  // namespace eng
