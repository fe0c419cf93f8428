#pragma once
#include <string>

#include "platform/controls/control.h"

// The panel calls of the shell, until the engine's panel framework takes them
// over: a panel opened by type at the game area's origin over its backdrop,
// shown, closed with the screen under it put back; the choice dialog; the
// continue-cursor wait. They carry the framework's names so that the shell's
// call sites stay as they are when it lands.
struct PanelBridgeState {
  int PanelType = 0;
  plat::ctl::Control* CurrentPanel = nullptr;
  plat::ctl::Control* LastPanel = nullptr;
  int PanelOpening = 0;
  int ButtonFacesReady = 0;
};

extern PanelBridgeState PanelCalls;

void ResetPanelBridgeState();

// Opens PanelCalls.CurrentPanel as a panel of `type`; types 1, 3, 4 and 8 are
// shown at once, the others by ShowPanel once their callers filled them.
void OpenPanel(int type);
void ShowPanel(int type);
// Nothing when the panel is hidden.
void ClosePanel(plat::ctl::Control& panel);

// Up to six options (CP932, empty = none) under an optional title; the
// chosen option's index, 99 when the program closes first.
int AskChoice(const std::string& title, const std::string& o0, const std::string& o1 = {},
              const std::string& o2 = {}, const std::string& o3 = {}, const std::string& o4 = {},
              const std::string& o5 = {});

// Installs the option buttons' click handlers on the main form.
void InstallChoiceHandlers();
