#pragma once
#include <string>

// The data file "KORVEN3.DAT": fixed 500-byte masked records, one CP932 script
// line per record, plus the settings records. Record n starts at (n - 1) * 500.

inline constexpr int kRecordSize = 500;
inline constexpr const char* kDataFileName = "KORVEN3.DAT";

// Opens the data file in GameDir for reading and writing; false when it cannot.
// Start-up calls it once; the handle stays open until CloseDataFile.
bool OpenDataFile();
void CloseDataFile();
bool DataFileOpen();

// The line of record n as the script runners use it: a built-in text for the
// built-in numbers (unchanged), else the record with trailing blanks and
// control characters removed.
std::string GetScenarioLine(int n);

// The first line of record n, unmasked (up to the first CR or LF). Empty while
// quitting, and for a record past the end of the file. A record number the file
// cannot be positioned at (0, negative, beyond the reach of a record offset)
// shows "Korven3.Datが読み込めません" and ends the game.
std::string ReadDataRecord(int n);

// Stores `text` as record n: its first 500 bytes, then blanks to the 500th.
// A record number the file cannot be positioned at shows
// "Korven3.Datが開けません" and ends the game; nothing is written.
void WriteDataRecord(int n, const std::string& text);
