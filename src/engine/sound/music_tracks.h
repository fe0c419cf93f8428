#pragma once

// `MusicTrack`: the 28 numbered pieces, their file titles and lengths.
struct TMusicTrack {
  const char* Title;
  int Seconds;     // GS, and every format without its own length
  int XGSeconds;   // the XG and mp3 files of a piece may differ in length...
  int GMSeconds;   // ...and so may the GM file
  bool PlayedOnce;  // not restarted at its end
};

inline constexpr int kMusicTrackCount = 28;

// The entry of track 1..28, or null for 0 and every number outside the table.
const TMusicTrack* MusicTrack(int track);

// The piece's length in seconds in a format (1 GS, 2 XG, 3 GM, 4 mp3), before
// the mp3 margin.
int MusicTrackSeconds(const TMusicTrack& entry, int format);
