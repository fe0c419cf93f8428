/*
 * Holds the display record shared for the run and resets it, releasing a still living full-screen
 * object first.
 */
#include "engine/display/display_component_state.h"

DisplayComponentState DisplayComponent;

void ResetDisplayComponentState() {
  if (DisplayComponent.ExclusiveDirectDraw && DisplayComponent.ExclusiveDirectDraw->Alive()) {
    DisplayComponent.ExclusiveDirectDraw->Release();
  }
  DisplayComponent = DisplayComponentState{};
}
