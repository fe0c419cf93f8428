// Choices: the script asks the player and keeps the answer in a variable.
#include "scenario/commands/choices.h"

#include <algorithm>
#include <cstdio>

#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/timing/timing_state.h"
#include "scenario/commands/variables.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/script_args.h"

std::function<int(const std::string&, const ChoiceOptions&)> ScriptChoiceHook;

namespace {

bool IsCancelText(const std::string& option) {
  return option == "戻る"_sj || option == "変更しない"_sj || option == "キャンセル"_sj;
}

int CancelAnswer(const ChoiceOptions& options) {
  int answer = kChoiceClosing;
  for (int i = 0; i < kChoiceOptionCount; ++i) {
    if (IsCancelText(options[size_t(i)])) answer = i;
  }
  return answer;
}

int AnswerWithoutDialog(const std::string& title, const ChoiceOptions& options) {
  const int answer = CancelAnswer(options);
  std::fprintf(stderr, "choice dialog not installed: \"%s\" answered %d\n", ToUtf8(title).c_str(), answer);
  return answer;
}

}  // namespace

namespace cmd {

// LF > n > count > prompt > option1 [> option2 .. option6]: count says how many
// options follow the first.
CommandResult Choose(ScriptArgs& args) {
  const int n = args.Strict();
  const int count = args.Strict();
  const std::string prompt = args.Text();
  ChoiceOptions options;
  options[0] = args.Text();
  for (int i = 1; i < kChoiceOptionCount && count > i - 1; ++i) options[size_t(i)] = args.Text();
  if (int* var = ScenarioVarOrError(n)) *var = AskScriptChoice(prompt, options);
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
  ChoiceOptions options;
  int names = 0;
  for (; names <= std::min<int>(Game.PartyLast, kLastPartySlot); ++names) {
    options[size_t(names)] = Game.Units[size_t(names)].SlotName;
  }
  options[size_t(names)] = "キャンセル"_sj;
  const int answer = AskScriptChoice(prompt, options);
  *var = answer == names ? kCancelled : answer;
  return CommandResult::Continue;
}

}  // namespace cmd

int AskScriptChoice(const std::string& title, const ChoiceOptions& options) {
  if (Session.QuitRequested == 1) return kChoiceClosing;
  return ScriptChoiceHook ? ScriptChoiceHook(title, options) : AnswerWithoutDialog(title, options);
}
