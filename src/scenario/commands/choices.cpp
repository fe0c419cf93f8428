// Choices: the script asks the player and keeps the answer in a variable.
#include <algorithm>

#include "data/state.h"
#include "data/text.h"
#include "engine/panels/choice_dialog.h"
#include "scenario/commands/variables.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/script_args.h"

namespace cmd {

// LF > n > count > prompt > option1 [> option2 .. option6]: count says how many
// options follow the first.
CommandResult Choose(ScriptArgs& args) {
  const int n = args.Strict();
  const int count = args.Strict();
  const std::string prompt = args.Text();
  ChoiceTexts options;
  options[0] = args.Text();
  for (int i = 1; i < kChoiceOptionSlots && count > i - 1; ++i) options[size_t(i)] = args.Text();
  if (int* var = ScenarioVarOrError(n)) *var = AskChoice(prompt, options);
  return CommandResult::Continue;
}

// PK > n > prompt: a party member by position; "キャンセル" stores 9.
CommandResult ChooseMember(ScriptArgs& args) {
  constexpr int kLastPartySlot = 4;
  constexpr int kCancelled = 9;
  const int n = args.Strict();
  const std::string prompt = args.Text();
  int* var = ScenarioVarOrError(n);
  if (!var) return CommandResult::Continue;
  ChoiceTexts options;
  int names = 0;
  for (; names <= std::min<int>(Game.PartyLast, kLastPartySlot); ++names) {
    options[size_t(names)] = Game.Units[size_t(names)].SlotName;
  }
  options[size_t(names)] = "キャンセル"_sj;
  const int answer = AskChoice(prompt, options);
  *var = answer == names ? kCancelled : answer;
  return CommandResult::Continue;
}

}  // namespace cmd
