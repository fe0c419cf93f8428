/*
 * Binds the save layer's port to engine routines, so that saving and loading can reach the screen,
 * the music and the shutdown.
 */
#include "engine/install_ports.h"

#include "data/saves/save_ports.h"
#include "engine/panels/continue_wait.h"
#include "engine/panels/slot_panel.h"
#include "engine/ports.h"
#include "engine/sound/music.h"
#include "engine/sound/music_state.h"
#include "engine/text/message_bar.h"

void InstallEnginePorts() {
  SavePort.ErrorBox = ShowErrorBox;
  // TerminateGame looks at its hook when called, so the shell may install that before or after
  // this.
  SavePort.TerminateGame = [] { TerminateGame(); };
  SavePort.ShowMessageLine = [](const std::string& text) { ShowMessageLine(text); };
  SavePort.WaitConfirm = WaitConfirm;
  SavePort.PlayMusic = [](int track) { PlayMusic(track); };
  SavePort.MusicFormatIsNone = [] { return Music.MusicFormat == MusicNone; };
  SavePort.RunSlotPanel = RunSlotPanel;
}
