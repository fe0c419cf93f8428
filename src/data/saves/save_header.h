#pragma once
#include <optional>
#include <string>

#include "platform/local_clock.h"

// The two header lines of a save as the slot list reads them without the rest:
// each number as decimal text left-padded with "0" to eight characters (a
// longer number keeps all its digits). Info positions, 1-based: 1 the version
// digit, 2-4 the leader's level, 5 the header marker, 6-8 the place code.
struct SaveHeader {
  std::string Stamp = "00000000";
  std::string Info = "00000000";
};

inline const char kBrokenHeaderText[] = "00000000";

// A negative number is not padded (zeros in front of its sign would no longer read as a number).
std::string PadHeaderNumber(int value);
SaveHeader HeaderOfLines(int stamp, int info);

// The header of a save file. A file that cannot be read, or whose first two
// lines are not both numbers (a file shorter than its header included),
// gives "00000000" twice.
SaveHeader ReadSaveHeader(const std::string& path);
bool IsBrokenHeader(const SaveHeader& header);

// The value of `count` digits of a header text from the 1-based position
// `first`; none when the text is shorter or holds anything else there.
std::optional<int> HeaderDigits(const std::string& text, int first, int count);
inline std::optional<int> HeaderLevel(const SaveHeader& h) { return HeaderDigits(h.Info, 2, 3); }
inline std::optional<int> HeaderMarkerDigit(const SaveHeader& h) { return HeaderDigits(h.Info, 5, 1); }
inline std::optional<int> HeaderPlace(const SaveHeader& h) { return HeaderDigits(h.Info, 6, 3); }

// Line 1: the moment formatted "mmddhhnn" and taken as a number (1 February
// 09:05 gives 2010905).
int SaveStampOf(const plat::LocalDateTime& moment);
// Line 2: the version digit, the level's last three digits, the marker digit
// and the place as three digits, taken as a number (0, 12, 1, 105 give
// 121105). None when the version, marker or place does not fit its field.
std::optional<int> SaveInfoOf(int version, int leader_level, int marker, int place);

// The script sets the two values the header carries through these: a value
// that does not fit its field (marker 0..9, place 0..999) is refused and the
// old value kept, so that no save is written with a header that reads wrong.
bool SetHeaderMarker(int value);
bool SetCurrentPlace(int code);
