#include "scenario/effects_ports.h"

#include "effects/ports.h"
#include "scenario/field/field_renderer.h"
#include "scenario/field/field_sprites.h"
#include "scenario/field/field_state.h"
#include "scenario/state.h"

void InstallEffectsPorts() {
  EffectsPort.DrawField = DrawField;
  EffectsPort.LoadMemberSprites = LoadMemberSprites;
  EffectsPort.MapPictureName = [] { return Field.MapPictureName; };
  EffectsPort.ScenarioAborted = [] { return Scenario.ScenarioAbort == 99; };
}
