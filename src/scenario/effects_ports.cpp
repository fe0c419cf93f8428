#include "scenario/effects_ports.h"

#include "effects/ports.h"
#include "scenario/field/field_renderer.h"
#include "scenario/field/field_sprites.h"
#include "scenario/field/field_state.h"

void InstallEffectsPorts() {
  EffectsPort.DrawField = DrawField;
  EffectsPort.LoadMemberSprites = LoadMemberSprites;
  EffectsPort.MapPictureName = [] { return Field.MapPictureName; };
  EffectsPort.SpriteLift = [] { return Field.SpriteLift; };
}
