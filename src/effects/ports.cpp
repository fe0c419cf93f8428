/*
 * Forwards each call to the matching function held in the global EffectsPort and supplies a
 * neutral result when none is installed, so callers need no test of their own.
 */
#include "effects/ports.h"

EffectsPorts EffectsPort;

void ClearEffectsPorts() { EffectsPort = EffectsPorts{}; }

namespace effects_ports {

void DrawField(int px, int py) {
  if (EffectsPort.DrawField) EffectsPort.DrawField(px, py);
}

void RedrawFieldView() {
  if (EffectsPort.RedrawFieldView) EffectsPort.RedrawFieldView();
}

void LoadMemberSprites(int slot, const std::string& code) {
  if (EffectsPort.LoadMemberSprites) EffectsPort.LoadMemberSprites(slot, code);
}

std::string MapPictureName() { return EffectsPort.MapPictureName ? EffectsPort.MapPictureName() : std::string(); }

int SpriteLift() { return EffectsPort.SpriteLift ? EffectsPort.SpriteLift() : 0; }

bool ScenarioAborted() { return EffectsPort.ScenarioAborted && EffectsPort.ScenarioAborted(); }

std::optional<std::pair<int, int>> MemberSpritePlace(int member) {
  // Calling an empty std::function throws, so it is tested first; nullopt stays distinct from a
  // real place at (0, 0).
  if (!EffectsPort.MemberSpritePlace) return std::nullopt;
  return EffectsPort.MemberSpritePlace(member);
}

}  // namespace effects_ports
