/*
 * Lets the save code reach the screen, sound and story through the functions stored in SaveHooks,
 * so this layer needs no link to them. Each wrapper checks its hook first: an unset action does
 * nothing, an unset question answers false, and a few have a fallback of their own.
 */
#include "data/saves/save_hooks.h"

#include <cstdio>

#include "data/text.h"

SaveFileHooks SaveHooks;

namespace save_hooks {
namespace {
// Lies outside the slots 1..99, so a missing panel looks to the load menu like a player who backed
// out.
constexpr int kBack = 999;

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}
}  // namespace

bool QuitRequested() { return SaveHooks.QuitRequested && SaveHooks.QuitRequested(); }

void ErrorBox(const std::string& text) {
  if (SaveHooks.ErrorBox) {
    SaveHooks.ErrorBox(text);
  } else {
    // Without a box the text goes to stderr, converted to UTF-8 from the game's own encoding.
    std::fprintf(stderr, "%s\n", ToUtf8(text).c_str());
  }
}

void TerminateGame() { Call(SaveHooks.TerminateGame); }

void ShowMessageLine(const std::string& text) {
  if (SaveHooks.ShowMessageLine) SaveHooks.ShowMessageLine(text);
}

void WaitConfirm() { Call(SaveHooks.WaitConfirm); }

void PlayMusic(int track) {
  if (SaveHooks.PlayMusic) SaveHooks.PlayMusic(track);
}

bool MusicFormatIsNone() { return SaveHooks.MusicFormatIsNone && SaveHooks.MusicFormatIsNone(); }

void LeaveSeaView() { Call(SaveHooks.LeaveSeaView); }
void PrepareResumeScreen() { Call(SaveHooks.PrepareResumeScreen); }

void ResumeStory(int record) {
  if (SaveHooks.ResumeStory) SaveHooks.ResumeStory(record);
}

void AfterResume() { Call(SaveHooks.AfterResume); }

int RunSlotPanel(SlotPanelUse use, const SaveSlotList& list) {
  return SaveHooks.RunSlotPanel ? SaveHooks.RunSlotPanel(use, list) : kBack;
}

// The plat:: prefix is needed: the bare name would call this function again.
plat::LocalDateTime LocalNow() { return SaveHooks.LocalNow ? SaveHooks.LocalNow() : plat::LocalNow(); }

}  // namespace save_hooks
