/*
 * Fills the port structs of the layers in one fixed sequence, then wires the main form's buttons,
 * and can empty the ports again. The shell's own entries are mostly short lambdas that forward to
 * the application, the message boxes or the main form. Ports that touch the form check Form1 when
 * called, while the slot buttons are wired at once and need the form to exist.
 */
#include "shell/install_ports.h"

#include "battle/command_panels.h"
#include "battle/ports.h"
#include "data/saves/save_ports.h"
#include "data/session_state.h"
#include "effects/ports.h"
#include "engine/install_ports.h"
#include "engine/panels/panel_install.h"
#include "engine/ports.h"
#include "platform/application.h"
#include "scenario/battle_ports.h"
#include "scenario/effects_ports.h"
#include "scenario/field/encounters.h"
#include "scenario/install_ports.h"
#include "scenario/ports.h"
#include "shell/idle_navigation.h"
#include "shell/main_form.h"
#include "shell/menus/help_viewer.h"
#include "shell/menus/item_panel.h"
#include "shell/menus/magic_ports.h"
#include "shell/menus/party_screen.h"
#include "shell/message_boxes.h"
#include "shell/shutdown.h"
#include "shell/startup.h"
#include "shell/window_modes.h"

namespace {

constexpr int kSlotCancelled = 999;

void InstallSlotPanelButtons() {
  if (!Form1) return;
  Form1->A9N.OnClick = [](plat::ctl::Control&) {
    const int row = Form1->A8W.ItemIndex();
    // Shifted by one, so the first row gives 1; an empty selection leaves the result alone.
    if (row >= 0) Session.MenuResult = row + 1;
  };
  Form1->V1.OnClick = [](plat::ctl::Control&) { Session.MenuResult = kSlotCancelled; };
}

void ShowErrorMessageBox(const std::string& text) { ShowGameMessageBox(text, plat::MsgIcon::Error); }

}  // namespace

void InstallShellPorts() {
  ShellPort.TerminateGame = TerminateGameNow;
  ShellPort.ReleaseMainForm = [] { plat::App().Terminate(); };
  ShellPort.EndProgram = [] { throw ProgramHalt{1}; };
  ShellPort.ErrorBox = ShowErrorMessageBox;
  ShellPort.CaptureMaximizedControls = [](plat::ctl::Control&) { CaptureWindowedControls(); };
  ShellPort.RichTextLoad = LoadPageText;
  // Leaves by exception: the rest of the calling handler is skipped, up to whatever catches
  // AbandonHandler.
  ShellPort.ReturnToTitle = [] { throw plat::AbandonHandler{}; };
  // Lives in NavScreens, so ClearNavigationScreenPorts is what unsets it.
  NavScreens.ScrollPageText = ScrollPageText;
  MainFormPort.StopClickWalkTimer = [] {
    // The form's destructor sets Form1 to null, after which this port and the two below do
    // nothing.
    if (Form1) Form1->A2M.SetEnabled(false);
  };
  MainFormPort.HideWorldMapButton = [] {
    if (Form1) Form1->BAH.Hide();
  };
  MainFormPort.FocusMainForm = [] {
    if (Form1) Form1->FocusControl(nullptr);
  };
}

void InstallAllPorts() {
  InstallEnginePorts();
  InstallScenarioPorts();
  InstallBattlePorts();
  InstallEffectsPorts();
  InstallShellPorts();
  InstallItemPanelPorts();
  InstallPartyScreenPorts();
  InstallMagicListPorts();  // after the party screen: it passes the healing levels on
  WirePanelButtons();
  // Returns without wiring when Form1 is null, so the form has to be created before this sequence
  // runs.
  InstallSlotPanelButtons();
  WireBattlePanels();
}

void ResetAllPorts() {
  ClearSavePorts();
  ClearStoryPorts();
  ClearBattlePorts();
  ClearEffectsPorts();
  ClearShellPorts();
  ClearScenarioPorts();
  // A single hook variable outside the port structs, so it is nulled directly.
  StartBattleHook = nullptr;
  ClearMainFormPorts();
  ClearMenuScreenPorts();
  ClearNavigationScreenPorts();
}
