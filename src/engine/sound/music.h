#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/application.h"

// Music playback by track number: the piece of the current format through
// the media interface or the game's own stream player, restarted at its end
// by the watchdog timer.

// Stops what plays and starts `track` (1..28; 0 and any other number stop
// the music).
void PlayMusic(int track);
// Makes the current format's folder the one pieces are opened from; a missing
// folder disables the music, shows the error box and ends the game.
void CheckMusicFolder();
// The watchdog's tick (every 3000 ms while enabled): restarts the piece once
// its length has passed and retries until the restart takes.
void A10Timer();
// The music timer of the main form, ticking A10Timer.
plat::Timer& A10();

// Sends one media-interface command; the answer, when asked for, is what the
// device returned (at most 14 characters, the old return buffer).
uint32_t MciSend(const std::string& command, std::string* answer = nullptr);

// The missing-folder box's text, CP932.
const std::string& MusicFolderMissingText();
