#pragma once
#include <string>

#include "platform/ini_file.h"

// The settings file "Korven3.Ini" beside the program, section "KORVEN3":
// `DirectX` (1 full screen, 0 window), `MidiFile` ("GS", "XG", "GM", "mp3",
// "0" for no music) and `AudioMode` (0 automatic, 1 media interface, 2 the
// stream player). The file is opened around every access.
inline constexpr const char* kSettingsFileName = "Korven3.Ini";
inline constexpr const char* kSettingsSection = "KORVEN3";

plat::IniFile SettingsFile();

// The format value of a MidiFile text (compared exactly); 0 for any other text.
int MusicFormatOfMidiFile(const std::string& text);
// The MidiFile text of a format; "mp3" for anything but GS, XG, GM and none.
std::string MidiFileOfFormat(int format);

// Start-up's reading: DirectX into Shell.DirectX, MidiFile into
// Shell.FileMusicFormat and AudioMode into Music.AudioMode, each value out of
// its range written back in its corrected form. AudioMode 0 (automatic) stands
// for the media interface on a Windows 9x system, else the stream player; the
// file keeps the 0.
void ReadStartupSettings();
// DirectX as the screen dialog reads it: anything but 1 is written back as 0 and counts as 0.
int ReadDirectXSetting();
void WriteDirectXSetting(int direct_x);
void WriteMidiFileSetting(int format);

// The settings records of the data file: 538 WindowLeft, 539 WindowTop, 540
// and 541 kept as they are, 1546 MusicFormat (0 = never started).
void LoadWindowSettings();
// A minimised window is restored first; a visible window gives its position
// (negative parts raised to 0); then the five records are written.
void SaveWindowSettings();
