/*
 * Passes the save code's requests to callbacks held in two global structs and supplies the
 * fallback when a callback is empty. Each wrapper tests its std::function before the call, because
 * calling an empty one throws std::bad_function_call, so callers need no test of their own.
 * QuitRequested uses no port and reads the shared session flag.
 */
#include "data/saves/save_ports.h"

#include <cstdio>

#include "data/session_state.h"
#include "data/text.h"

SavePorts SavePort;
StoryPorts StoryPort;

// Assigning a fresh struct empties every callback, so the wrappers return to their fallbacks.
void ClearSavePorts() { SavePort = SavePorts{}; }
void ClearStoryPorts() { StoryPort = StoryPorts{}; }

namespace save_ports {
namespace {
// Lies outside slots 1..99 and differs from 0, which means the game is closing, so an unset panel
// reads as the player backing out.
constexpr int kBack = 999;

void Call(const std::function<void()>& port) {
  if (port) port();
}
}  // namespace

bool QuitRequested() { return Session.QuitRequested == 1; }

void ErrorBox(const std::string& text) {
  if (SavePort.ErrorBox) {
    SavePort.ErrorBox(text);
  } else {
    std::fprintf(stderr, "%s\n", ToUtf8(text).c_str());
  }
}

void TerminateGame() { Call(SavePort.TerminateGame); }

void ShowMessageLine(const std::string& text) {
  if (SavePort.ShowMessageLine) SavePort.ShowMessageLine(text);
}

void WaitConfirm() { Call(SavePort.WaitConfirm); }

void PlayMusic(int track) {
  if (SavePort.PlayMusic) SavePort.PlayMusic(track);
}

bool MusicFormatIsNone() { return SavePort.MusicFormatIsNone && SavePort.MusicFormatIsNone(); }

void LeaveSeaView() { Call(StoryPort.LeaveSeaView); }
void PrepareResumeScreen() { Call(StoryPort.PrepareResumeScreen); }

void ResumeStory(int record) {
  if (StoryPort.ResumeStory) StoryPort.ResumeStory(record);
}

void AfterResume() { Call(StoryPort.AfterResume); }

void LoadMemberSprites(int slot, const std::string& picture_code) {
  if (StoryPort.LoadMemberSprites) StoryPort.LoadMemberSprites(slot, picture_code);
}

int RunSlotPanel(SlotPanelUse use, const SaveSlotList& list) {
  return SavePort.RunSlotPanel ? SavePort.RunSlotPanel(use, list) : kBack;
}

plat::LocalDateTime LocalNow() { return SavePort.LocalNow ? SavePort.LocalNow() : plat::LocalNow(); }

}  // namespace save_ports
