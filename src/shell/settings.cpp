/*
 * Keeps the shell's settings in step with their two stores, the .Ini file and the records of the
 * data file. Start-up reads the .Ini values into Shell and Music, replaces what is out of range
 * and writes the replacement back. Window position, music format and two kept values travel
 * between the same state and the data file's records, so the data file must be open before they
 * are loaded or saved. Writes to the .Ini file go through one wrapper that hands them to the
 * application's dispatcher.
 */
#include "shell/settings.h"

#include <charconv>
#include <utility>

#include "engine/graphics/graphics_state.h"
#include "engine/sound/music_state.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/runtime_error.h"
#include "platform/system_facts.h"
#include "scenario/record_store.h"
#include "shell/shell_state.h"

namespace {

constexpr int kRecordWindowLeft = 538;
constexpr int kRecordWindowTop = 539;
constexpr int kRecordKept540 = 540;
constexpr int kRecordKept541 = 541;
constexpr int kRecordMusicFormat = 1546;

// A settings file that cannot be written costs the setting, not the game: the
// player sees the run-time error box and play goes on.
template <typename F>
void WriteSetting(F&& write) {
  // The callables passed in capture their caller's locals by reference, so they must run before
  // that caller returns.
  plat::App().Dispatch(std::forward<F>(write));
}

// The records hold the decimal text the game wrote; anything else reads as 0.
int RecordNumber(int record) {
  const std::string text = GetScenarioLine(record);
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be a number: "120" gives 120, while "", "12 " and a value too large for
  // int give 0.
  return ec == std::errc() && ptr == end ? value : 0;
}

}  // namespace

plat::IniFile SettingsFile() { return plat::IniFile(plat::GameFilePath(kSettingsFileName)); }

// Upper and lower case count, so "MP3" gives 0 and ReadStartupSettings then replaces it with
// "mp3".
int MusicFormatOfMidiFile(const std::string& text) {
  if (text == "GS") return MusicGS;
  if (text == "XG") return MusicXG;
  if (text == "GM") return MusicGM;
  if (text == "mp3") return MusicMp3;
  if (text == "0") return MusicNone;
  return 0;
}

std::string MidiFileOfFormat(int format) {
  switch (format) {
    case MusicGS: return "GS";
    case MusicXG: return "XG";
    case MusicGM: return "GM";
    case MusicNone: return "0";
    default: return "mp3";
  }
}

void ReadStartupSettings() {
  plat::IniFile ini = SettingsFile();
  // The default -1 lies outside the valid values, so a missing key is repaired just like a wrong
  // one.
  const int direct_x = ini.ReadInteger(kSettingsSection, "DirectX", -1);
  Shell.DirectX = direct_x == 1 ? 1 : 0;
  if (direct_x != 0 && direct_x != 1) WriteSetting([&] { ini.WriteInteger(kSettingsSection, "DirectX", 0); });

  const std::string midi = ini.ReadString(kSettingsSection, "MidiFile", "ERROR");
  Shell.FileMusicFormat = MusicFormatOfMidiFile(midi);
  if (Shell.FileMusicFormat == 0) {
    Shell.FileMusicFormat = MusicMp3;
    WriteSetting([&] { ini.WriteString(kSettingsSection, "MidiFile", "mp3"); });
  }

  int audio = ini.ReadInteger(kSettingsSection, "AudioMode", -1);
  if (audio < 0 || audio > 2) {
    audio = 0;
    WriteSetting([&] { ini.WriteInteger(kSettingsSection, "AudioMode", 0); });
  }
  if (audio == 0) {
    // Only the memory value is resolved here, after any write-back, so automatic is worked out
    // afresh at each start.
    const auto os = plat::Facts().OsVersion();
    audio = os && os->platform_id == plat::kPlatformWin9x ? kAudioMci : kAudioStream;
  }
  Music.AudioMode = audio;
}

int ReadDirectXSetting() {
  plat::IniFile ini = SettingsFile();
  const int direct_x = ini.ReadInteger(kSettingsSection, "DirectX", -1);
  if (direct_x == 1) return 1;
  WriteSetting([&] { ini.WriteInteger(kSettingsSection, "DirectX", 0); });
  return 0;
}

void WriteDirectXSetting(int direct_x) {
  WriteSetting([&] { SettingsFile().WriteInteger(kSettingsSection, "DirectX", direct_x); });
}

void WriteMidiFileSetting(int format) {
  WriteSetting([&] { SettingsFile().WriteString(kSettingsSection, "MidiFile", MidiFileOfFormat(format)); });
}

void LoadWindowSettings() {
  Shell.WindowLeft = RecordNumber(kRecordWindowLeft);
  Shell.WindowTop = RecordNumber(kRecordWindowTop);
  Shell.KeptSetting540 = RecordNumber(kRecordKept540);
  // Kept as text, so it goes back unchanged; record 540 passes through an int, and text that is no
  // number would return as 0.
  Shell.KeptSetting541 = GetScenarioLine(kRecordKept541);
  Music.MusicFormat = RecordNumber(kRecordMusicFormat);
}

void SaveWindowSettings() {
  Shell.Minimized = false;
  // In full screen, or before the window is shown, the form's place says nothing about the desktop
  // position, so the stored one is written again. A shown window at -8, 120 is saved as 0, 120.
  if (Gfx.FullScreen == 0 && Shell.FormShown) {
    Shell.WindowLeft = std::max(0, Shell.FormLeft);
    Shell.WindowTop = std::max(0, Shell.FormTop);
  }
  WriteDataRecord(kRecordWindowLeft, std::to_string(Shell.WindowLeft));
  WriteDataRecord(kRecordWindowTop, std::to_string(Shell.WindowTop));
  WriteDataRecord(kRecordKept540, std::to_string(Shell.KeptSetting540));
  WriteDataRecord(kRecordKept541, Shell.KeptSetting541);
  WriteDataRecord(kRecordMusicFormat, std::to_string(Music.MusicFormat));
}
