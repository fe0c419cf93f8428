/*
 * Gives the effect layer callbacks into the field code for redrawing the field and rebuilding
 * walking sheets; the lambdas read the field and scenario state afresh at each call.
 */
#include "scenario/effects_ports.h"

#include "effects/ports.h"
#include "scenario/field/field_renderer.h"
#include "scenario/field/field_sprites.h"
#include "scenario/field/field_state.h"
#include "scenario/state.h"

void InstallEffectsPorts() {
  EffectsPort.DrawField = DrawField;
  EffectsPort.RedrawFieldView = [] { DrawFieldAtCell(Field.ViewX, Field.ViewY); };
  EffectsPort.LoadMemberSprites = LoadMemberSprites;
  EffectsPort.MapPictureName = [] { return Field.MapPictureName; };
  EffectsPort.SpriteLift = [] { return Field.SpriteLift; };
  EffectsPort.ScenarioAborted = [] { return Scenario.ScenarioAbort == 99; };
  // A member outside the party slots falls back to the leader's place.
  EffectsPort.MemberSpritePlace = [](int member) {
    const size_t m = size_t(member < 0 || member >= kFieldMembers ? 0 : member);
    return std::pair<int, int>(Field.MemberScreenX[m], Field.MemberScreenY[m] - Field.SpriteLift);
  };
}
