#pragma once

namespace Bolo {

// Cancels the three reminders and schedules them again, one, three and five days from now,
// so that they always count from the moment the player last left the game.
void RefreshLocalNotifications();

}  // namespace Bolo
