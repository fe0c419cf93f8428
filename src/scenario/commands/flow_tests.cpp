// Flow commands that test: assignments and tests on the scenario variables,
// and the conditional jumps on variables, money and the party.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/state.h"
#include "scenario/commands/party_items.h"
#include "scenario/commands/variables.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/interpreter.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/state.h"

namespace {

CommandResult JumpWhen(bool condition, int record) {
  if (!condition) return CommandResult::Continue;
  JumpToRecord(record);
  return CommandResult::Jumped;
}

// The variable tests compare as signed integers; an index outside 0..999
// makes every test false.
bool VarEquals(int v, int n) {
  const int* var = ScenarioVarAt(v);
  return var && *var == n;
}

void RememberTest(int v, int n) {
  Scenario.ScenarioVarIndex = v;
  Scenario.ScenarioVarValue = n;
}

}  // namespace

namespace cmd {

// AP > v > n (lenient)
CommandResult Assign(ScriptArgs& args) {
  const int v = args.Lenient();
  const int n = args.Lenient();
  Scenario.ScenarioVarIndex = v;
  if (int* var = ScenarioVarAt(v)) *var = n;
  return CommandResult::Continue;
}

// AQ > v > n (lenient) > r
CommandResult JumpIfEqual(ScriptArgs& args) {
  const int v = args.Lenient();
  const int n = args.Lenient();
  const int r = args.Strict();
  RememberTest(v, n);
  return JumpWhen(VarEquals(v, n), r);
}

// MH > v > n (lenient) > r
CommandResult JumpIfGreater(ScriptArgs& args) {
  const int v = args.Lenient();
  const int n = args.Lenient();
  const int r = args.Strict();
  RememberTest(v, n);
  const int* var = ScenarioVarAt(v);
  return JumpWhen(var && *var > n, r);
}

// PW > v > n > r
CommandResult JumpIfDifferent(ScriptArgs& args) {
  const int v = args.Strict();
  const int n = args.Strict();
  const int r = args.Strict();
  RememberTest(v, n);
  const int* var = ScenarioVarAt(v);
  return JumpWhen(var && *var != n, r);
}

// PX > v > n > w > m > r
CommandResult JumpIfBothEqual(ScriptArgs& args) {
  const int v = args.Strict();
  const int n = args.Strict();
  const int w = args.Strict();
  const int m = args.Strict();
  const int r = args.Strict();
  return JumpWhen(VarEquals(v, n) && VarEquals(w, m), r);
}

// N5 > v > r0 > r1 ...: jumps to entry k = ScenarioVars[v]. A negative k reads
// nothing more, so the line's rest is skipped; a list too short for k, or a
// bad index, goes on after the command.
CommandResult JumpByList(ScriptArgs& args) {
  const int* var = ScenarioVarAt(args.Strict());
  if (!var) {
    args.RestOfCommand();
    return CommandResult::Continue;
  }
  const int k = *var;
  if (k < 0) return CommandResult::Continue;
  for (int i = 0;; ++i) {
    if (args.Peek() != '>') return CommandResult::Continue;
    const std::string entry = args.Text();
    if (i == k) return JumpWhen(true, StrictNumber(entry));
  }
}

// NA > n > r
CommandResult JumpIfGoldAbove(ScriptArgs& args) {
  const int n = args.Strict();
  const int r = args.Strict();
  return JumpWhen(Game.Gold > n, r);
}

// QN > kind > r
CommandResult JumpIfKindInParty(ScriptArgs& args) {
  const int kind = args.Strict();
  const int r = args.Strict();
  bool found = false;
  for (int s = 0; s <= LastPartySlot(); ++s) found = found || Game.Units[size_t(s)].SlotKind == kind;
  return JumpWhen(found, r);
}

}  // namespace cmd

namespace {

// The character kinds QM tells apart, by their place in its record list.
constexpr std::array<int, 16> kKindsByListEntry = {2, 51, 57, 74, 56, 53, 79, 60, 33, 23, 75, 11, 29, 9, 26, 27};

std::optional<size_t> ListEntryOfSlot(int slot) {
  if (slot < 0 || slot >= kUnitSlotCount) return std::nullopt;
  const int kind = Game.Units[size_t(slot)].SlotKind;
  const auto* it = std::find(kKindsByListEntry.begin(), kKindsByListEntry.end(), kind);
  if (it == kKindsByListEntry.end()) return std::nullopt;
  return size_t(it - kKindsByListEntry.begin());
}

// The entries of ">r0>r1..." as written.
std::vector<std::string> SplitRecordList(const std::string& rest) {
  std::vector<std::string> entries;
  size_t start = rest.find('>');
  while (start != std::string::npos) {
    const size_t next = rest.find('>', start + 1);
    entries.push_back(rest.substr(start + 1, next == std::string::npos ? std::string::npos : next - start - 1));
    start = next;
  }
  return entries;
}

}  // namespace

namespace cmd {

// QM > slot > r0 .. r15: jumps by the character kind in the unit slot.
CommandResult JumpByKind(ScriptArgs& args) {
  const int slot = args.Strict();
  const std::vector<std::string> records = SplitRecordList(args.RestOfCommand());
  const std::optional<size_t> entry = ListEntryOfSlot(slot);
  if (!entry || *entry >= records.size()) return CommandResult::Continue;
  return JumpWhen(true, StrictNumber(records[*entry]));
}

}  // namespace cmd
