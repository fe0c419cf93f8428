#pragma once
#include <functional>

// Where the battle reaches the layers above it: the effect scenes and the
// sub-scenario runner, which play its scenes and its scripted lines, the
// backdrop builder, and the shell's magic and summon lists, where the player
// picks a spell or a summon for the acting member. Filled once at start-up by
// InstallBattlePorts; unset, each call does nothing.
struct BattlePorts {
  // Plays effect `effect` (0..185; any other number only keeps the screen).
  std::function<void(int effect)> PlayEffect;
  // Runs the short script that starts at `first_record` until it ends.
  std::function<void(int first_record)> RunSubScenario;
  // The field at its current view into the back buffer, without the party
  // when `hide_party` (the picture a battle is set up on), or as it was
  // before the battle (the ship too on the sea).
  std::function<void(bool hide_party)> RedrawField;
  // The keys go back to the main form once the panels are closed.
  std::function<void()> FocusMainForm;
  // Shows the magic list for `SelectedMember`; the caller waits for the
  // player's choice (MenuResult 1 chosen, 3 back).
  std::function<void()> ShowMagicList;
  // Shows the summon list for `SelectedMember`, the same way.
  std::function<void()> ShowSummonList;
  // Shows the reserve's member list (Panels.ListMode says what for); the
  // caller waits for MenuResult.
  std::function<void()> ShowMemberSelectList;
  // Builds the battle ground of backdrop style `style` and records the style.
  std::function<void(int style)> BuildBackdrop;
};

extern BattlePorts BattlePort;

// Every member unset again.
void ClearBattlePorts();

// The calls through the port, each with its unset behaviour.
namespace battle_ports {
void PlayEffect(int effect);
void RunSubScenario(int first_record);
void RedrawField(bool hide_party);
void FocusMainForm();
void ShowMagicList();
void ShowSummonList();
void ShowMemberSelectList();
void BuildBackdrop(int style);
}  // namespace battle_ports
