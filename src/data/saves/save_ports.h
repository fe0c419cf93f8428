#pragma once
#include <array>
#include <functional>
#include <string>

#include "platform/local_clock.h"

// Where the save files reach the layers above them. Two ports, one per owner:
// SavePorts for the engine's screen, music, message bar, panels and end of the
// game; StoryPorts for the scenario engine, which runs the story a loaded save
// resumes and the field a moved member walks on. Each is filled once at
// start-up by its owner's Install...Ports; unset, the save code does the least
// that keeps it running, noted per member.

inline constexpr int kSaveSlotCount = 99;

// The 99 lines of the save/load list and the row to select (-1 = none).
struct SaveSlotList {
  std::array<std::string, kSaveSlotCount> Lines{};
  int Selected = -1;
};

// Which command opened the save/load panel.
enum class SlotPanelUse { Save, Load };

struct SavePorts {
  // A modal error box with an OK button (CP932 text, "\r" breaks lines). Unset: stderr.
  std::function<void(const std::string&)> ErrorBox;
  // Ends the game without asking. Unset: nothing.
  std::function<void()> TerminateGame;
  // The message bar below the game area (CP932; empty clears it). Unset: nothing.
  std::function<void(const std::string&)> ShowMessageLine;
  // Waits until the player confirms (continue cursor). Unset: returns at once.
  std::function<void()> WaitConfirm;
  // Starts a music track; 0 stops the music. Unset: nothing.
  std::function<void(int track)> PlayMusic;
  // True while the music format is "no music". Unset: false.
  std::function<bool()> MusicFormatIsNone;
  // Opens the save/load panel (panel type 2) with `list` in its list box,
  // pumps pending messages once, selects `list.Selected`, shows the panel,
  // waits for the player's pick and closes it (for a load, after copying the
  // window's game area into the back buffer). The save point sets the input
  // mode around the call itself. Returns the chosen slot 1..99, 999 for back,
  // 0 when the game is closing. Unset: 999.
  std::function<int(SlotPanelUse use, const SaveSlotList& list)> RunSlotPanel;
  // The wall clock for the save stamp, for a run that pins it. Unset: the machine's clock.
  std::function<plat::LocalDateTime()> LocalNow;
};

struct StoryPorts {
  // The party leaves the sea view (the load starts on land). Unset: nothing.
  std::function<void()> LeaveSeaView;
  // Before a loaded game resumes: the party shown again, the game area black
  // and presented, the edit control hidden. Unset: nothing.
  std::function<void()> PrepareResumeScreen;
  // Runs the story from `record` until the event ends. Unset: nothing.
  std::function<void(int record)> ResumeStory;
  // After the resumed story returned: the field frames taken from the back
  // buffer, the camp menu and the walk flags cleared. Unset: nothing.
  std::function<void()> AfterResume;
  // A character moved into party slot `slot` gets its walking sprites from
  // picture code `picture_code`. Unset: nothing.
  std::function<void(int slot, const std::string& picture_code)> LoadMemberSprites;
};

extern SavePorts SavePort;
extern StoryPorts StoryPort;

// Every member unset again.
void ClearSavePorts();
void ClearStoryPorts();

// The calls through the ports, each with its unset behaviour.
namespace save_ports {
bool QuitRequested();
void ErrorBox(const std::string& text);
void TerminateGame();
void ShowMessageLine(const std::string& text);
void WaitConfirm();
void PlayMusic(int track);
bool MusicFormatIsNone();
void LeaveSeaView();
void PrepareResumeScreen();
void ResumeStory(int record);
void AfterResume();
void LoadMemberSprites(int slot, const std::string& picture_code);
int RunSlotPanel(SlotPanelUse use, const SaveSlotList& list);
plat::LocalDateTime LocalNow();
}  // namespace save_ports
