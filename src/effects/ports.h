#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>

// Where the effect layer reaches the field above it: the scenes and the
// backdrop builder redraw the view and rebuild the party's walking sheets.
// Filled once at start-up by InstallEffectsPorts; each call has its unset
// behaviour below.
struct EffectsPorts {
  // The field view scrolled to map pixel (px, py).
  std::function<void(int px, int py)> DrawField;
  // The field view where it stands now.
  std::function<void()> RedrawFieldView;
  // Party slot `slot`'s walking sprites from a three-digit picture code.
  std::function<void(int slot, const std::string& code)> LoadMemberSprites;
  // The current map picture's name in capitals ("PART01").
  std::function<std::string()> MapPictureName;
  // How many pixels the field lifts its standing sprites above their cells.
  std::function<int()> SpriteLift;
  // True once the story script has asked to stop (the one scene that can be
  // stopped checks it).
  std::function<bool()> ScenarioAborted;
  // Where party member `member` stands on the field view: its sprite cell's
  // top-left corner, lifted as standing sprites are drawn.
  std::function<std::pair<int, int>(int member)> MemberSpritePlace;
};

extern EffectsPorts EffectsPort;

// Every member unset again.
void ClearEffectsPorts();

// The calls through the port. Unset: nothing is drawn or built, the map
// picture has no name, sprites stand unlifted and nothing asks a scene to
// stop.
namespace effects_ports {
void DrawField(int px, int py);
void RedrawFieldView();
void LoadMemberSprites(int slot, const std::string& code);
std::string MapPictureName();
int SpriteLift();
bool ScenarioAborted();
// Unset: no member has a place, so nothing is drawn for them.
std::optional<std::pair<int, int>> MemberSpritePlace(int member);
}  // namespace effects_ports
