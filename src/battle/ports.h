#pragma once
#include <functional>

// Where the battle reaches the layers above it: the effect scenes and the
// sub-scenario runner, which play its scenes and its scripted lines, and the
// shell's magic and summon lists, where the player picks a spell or a summon
// for the acting member. Filled
// once at start-up by InstallBattlePorts; unset, each call does nothing.
struct BattlePorts {
  // Plays effect `effect` (0..185; any other number only keeps the screen).
  std::function<void(int effect)> PlayEffect;
  // Runs the short script that starts at `first_record` until it ends.
  std::function<void(int first_record)> RunSubScenario;
  // Shows the magic list for `SelectedMember`; the caller waits for the
  // player's choice (MenuResult 1 chosen, 3 back).
  std::function<void()> ShowMagicList;
  // Shows the summon list for `SelectedMember`, the same way.
  std::function<void()> ShowSummonList;
};

extern BattlePorts BattlePort;

// Every member unset again.
void ClearBattlePorts();

// The calls through the port, each with its unset behaviour.
namespace battle_ports {
void PlayEffect(int effect);
void RunSubScenario(int first_record);
void ShowMagicList();
void ShowSummonList();
}  // namespace battle_ports
