/*
 * Maps track numbers to file titles and lengths through a constant table. The lengths decide when
 * the watchdog restarts a piece, so they must match the music files.
 */
#include "engine/sound/music_tracks.h"

#include <array>
#include <cstddef>

namespace {

// The position is the track number, so entries must not be reordered. The numbers are the GS, XG
// and GM seconds: track 8, "D", lasts 115 s in GS and XG but 83 s in GM. Only track 22,
// "overture", is played once.
constexpr std::array<TMusicTrack, kMusicTrackCount> kTracks{{
    {"Extreme", 171, 171, 171, false},
    {"peaceful", 164, 164, 164, false},
    {"Cheerfu2", 263, 263, 263, false},
    {"Approach", 77, 77, 77, false},
    {"Intercep", 180, 182, 180, false},
    {"Varek", 202, 202, 202, false},
    {"Selfdefe", 215, 215, 215, false},
    {"D", 115, 115, 83, false},
    {"Movealon", 187, 187, 187, false},
    {"Topofwin", 154, 154, 154, false},
    {"Aslongas", 142, 142, 142, false},
    {"Staywit2", 112, 112, 112, false},
    {"Anciento", 194, 194, 194, false},
    {"Heat", 245, 245, 245, false},
    {"Dontbe", 170, 170, 170, false},
    {"Wild", 258, 258, 258, false},
    {"Debug", 169, 169, 169, false},
    {"Yourunde", 186, 186, 186, false},
    {"cosmic", 157, 157, 157, false},
    {"Reborn", 250, 250, 250, false},
    {"holy", 130, 130, 130, false},
    {"overture", 280, 280, 280, true},
    {"Staywit1", 119, 119, 119, false},
    {"night", 130, 130, 130, false},
    {"prologue", 137, 137, 137, false},
    {"I-e-ji", 158, 158, 158, false},
    {"conqueror", 290, 290, 290, false},
    {"battles", 202, 202, 202, false},
}};

}  // namespace

const TMusicTrack* MusicTrack(int track) {
  if (track < 1 || track > kMusicTrackCount) return nullptr;
  // Tracks count from 1 and the array from 0, so track 28 is element 27.
  return &kTracks[size_t(track - 1)];
}

// Mp3 shares the XG length; GS and unknown formats fall to the default.
int MusicTrackSeconds(const TMusicTrack& entry, int format) {
  switch (format) {
    case 2:
    case 4: return entry.XGSeconds;
    case 3: return entry.GMSeconds;
    default: return entry.Seconds;
  }
}
