/*
 * Holds the one shared music state; the reset stops the watchdog before it replaces the fields,
 * which also frees the stream player.
 */
#include "engine/sound/music_state.h"

#include "engine/sound/music.h"

MusicState Music;

void ResetMusicState() {
  A10().SetEnabled(false);
  Music = MusicState{};
}
