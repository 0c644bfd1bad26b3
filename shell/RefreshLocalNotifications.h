#pragma once

#include <cstdint>
#include <string>

namespace Bolo {

// Cancels the three reminders and schedules them again, one, three and five days from now,
// so that they always count from the moment the player last left the game.
void RefreshLocalNotifications();

// Hands the platform a notification named `name` showing `text`, with badge 1 and the
// reminders' sound, `delaySeconds` from now. A pending one of that name is the caller's to
// cancel first.
void launchNamedNotification(const std::string& name, const std::string& text,
                             std::int64_t delaySeconds);

}  // namespace Bolo
