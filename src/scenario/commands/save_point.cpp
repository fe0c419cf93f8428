// The save point (AL), and the scenario engine's side of the save files: the
// routines a loaded save resumes through are installed into the save code here.
#include <string>

#include "data/session_state.h"
#include "data/saves/save_file.h"
#include "data/saves/save_files.h"
#include "data/saves/save_hooks.h"
#include "data/saves/save_slots.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/hooks.h"
#include "engine/sound/music.h"
#include "engine/sound/music_state.h"
#include "engine/timing/timing_state.h"
#include "platform/raster.h"
#include "platform/scope_guard.h"
#include "scenario/commands/save_point.h"
#include "scenario/field/field_state.h"
#include "scenario/hooks.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/interpreter.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/state.h"

namespace {

void ShowOnMessageBar(const std::string& text) { CallHook(ShowMessageLineHook, text); }

int ChooseSlotToSaveIn() {
  plat::RestoreOnExit<TInputMode> input_mode(Session.InputMode, TInputMode::Menu);
  return save_hooks::RunSlotPanel(SlotPanelUse::Save, FillSaveSlotList());
}

}  // namespace

namespace cmd {

// AL > resume record (strict; 0 = the return record).
CommandResult SavePoint(ScriptArgs& args) {
  ShowOnMessageBar("");
  const int record = args.Strict();
  Game.ResumeRecord = record != 0 ? record : Scenario.ReturnRecord;
  const int slot = ChooseSlotToSaveIn();
  if (Session.QuitRequested == 1) return CommandResult::Continue;
  // Back, or anything that names no slot, writes nothing.
  if (!IsSaveSlot(slot)) {
    ShowOnMessageBar("セーブがキャンセルされました。"_sj);
    return CommandResult::Continue;
  }
  WriteSaveFile(slot);
  return CommandResult::Continue;
}

}  // namespace cmd

namespace {

// The party shown again and the game area black; the edit control a
// script may have left up is hidden by the shell's own hook when it lands.
void BlankGameArea() {
  Field.HideParty = 0;
  plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, 0);
  PresentBackBuffer();
}

void KeepResumedField() {
  plat::Blit(Gfx.UnitsFrame, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  plat::Blit(Gfx.FieldFrame, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
}

template <typename Hook, typename Fn>
void InstallUnlessSet(Hook& hook, Fn fn) {
  if (!hook) hook = std::move(fn);
}

}  // namespace

// Only where nothing better is installed yet: the shell and the engine put in
// the real message box, message bar, music and panel as they land.
void InstallSaveFileHooks() {
  InstallUnlessSet(SaveHooks.QuitRequested, [] { return Session.QuitRequested == 1; });
  InstallUnlessSet(SaveHooks.ErrorBox, [](const std::string& text) { ShowScenarioMessage(text); });
  InstallUnlessSet(SaveHooks.TerminateGame, [] { TerminateGame(); });
  InstallUnlessSet(SaveHooks.ShowMessageLine, [](const std::string& text) { ShowOnMessageBar(text); });
  InstallUnlessSet(SaveHooks.PlayMusic, [](int track) { PlayMusic(track); });
  InstallUnlessSet(SaveHooks.MusicFormatIsNone, [] { return Music.MusicFormat == MusicNone; });
  InstallUnlessSet(SaveHooks.PrepareResumeScreen, BlankGameArea);
  InstallUnlessSet(SaveHooks.ResumeStory, [](int record) {
    Scenario.ScenarioRecord = record;
    RunScenario();
  });
  InstallUnlessSet(SaveHooks.AfterResume, KeepResumedField);
}
