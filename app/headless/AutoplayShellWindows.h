#pragma once

namespace orc {
class World;
}

namespace orc::app {

// The bot's answer to the windows that stop the game clock or cover the game and are not about
// playing: it continues past the beta panel, puts off the rating prompt ("later") and closes the
// settings, pressing their buttons like a player. True when it tapped; `waiting` is set while
// such a window is open, also while it still fades in.
bool CloseShellWindows(World& world, bool& waiting);

// For a run without a window and without the bot, where nobody could answer them: the beta panel,
// the rating prompt and the daily login window are put away ("later") as soon as they open (a daily
// reward left unclaimed waits for the next start) and the offline revenue is collected, so the game
// clock never stops for good.
void DismissClockStoppingWindows();

}  // namespace orc::app
