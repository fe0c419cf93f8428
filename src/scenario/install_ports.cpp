#include "scenario/install_ports.h"

#include "data/saves/save_ports.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/ports.h"
#include "platform/raster.h"
#include "scenario/field/field_sprites.h"
#include "scenario/field/field_state.h"
#include "scenario/interpreter/interpreter.h"
#include "scenario/state.h"

namespace {

// The party shown again and the game area black; the edit control a
// script may have left up is hidden by the shell's own hook when it lands.
void BlankGameArea() {
  Field.HideParty = 0;
  plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, 0);
  PresentBackBuffer();
}

void ResumeStoryAt(int record) {
  Scenario.ScenarioRecord = record;
  RunScenario();
}

void KeepResumedField() {
  plat::Blit(Gfx.UnitsFrame, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  plat::Blit(Gfx.FieldFrame, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
}

}  // namespace

void InstallScenarioPorts() {
  StoryPort.PrepareResumeScreen = BlankGameArea;
  StoryPort.ResumeStory = ResumeStoryAt;
  StoryPort.AfterResume = KeepResumedField;
  // A character moved into a party slot gets its walking sprites.
  StoryPort.LoadMemberSprites = LoadMemberSprites;
  // The save/load button reads "セーブ" while the save point runs.
  ScenarioPort.SavePointRunning = [] { return Scenario.ScenarioCmd == "AL"; };
  // The overlay scrolls with the view.
  ScenarioPort.CurrentView = [] { return ViewCell{Field.ViewX, Field.ViewY}; };
}
