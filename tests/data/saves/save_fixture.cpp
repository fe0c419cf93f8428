/*
 * Runs the save and story code against a folder of the fixture's own, with ports that record calls
 * instead of showing or playing anything. SetUp installs the recorders and TearDown removes them;
 * between the two, the file helpers mask, unmask and split saves for the tests.
 * MakeDistinctiveGame fills the global Game with varied values, GameSnapshot turns that state into
 * labelled strings, and SnapshotDiff names the first one that differs.
 */
#include "data/saves/save_fixture.h"

#include <algorithm>
#include <filesystem>

#include "data/saves/save_files.h"
#include "data/saves/save_record.h"
#include "data/state.h"
#include "data/tables/characters.h"
#include "data/tables/equipment.h"
#include "data/tables/items.h"
#include "data/tables/tables_state.h"
#include "data/text.h"
#include "platform/game_dir.h"
#include "shell/reset.h"

namespace k3test {

// The old game folder is remembered before it is replaced. Both port sets are cleared before the
// recorders go in, so a port that is not assigned here stays cleared.
void SaveFolderTest::SetUp() {
  old_game_dir_ = plat::GameDir();
  plat::SetGameDir(dir_.path());
  FreshGame();
  ClearSavePorts();
  ClearStoryPorts();
  // Texts are converted to UTF-8 so that the log can be compared with the literals in the tests.
  SavePort.ErrorBox = [this](const std::string& t) { log.push_back("box " + ToUtf8(t)); };
  SavePort.TerminateGame = [this] { log.push_back("terminate"); };
  SavePort.ShowMessageLine = [this](const std::string& t) { log.push_back("line " + ToUtf8(t)); };
  SavePort.WaitConfirm = [this] { log.push_back("confirm"); };
  SavePort.PlayMusic = [this](int track) { log.push_back("music " + std::to_string(track)); };
  StoryPort.LeaveSeaView = [this] { log.push_back("sea"); };
  StoryPort.PrepareResumeScreen = [this] { log.push_back("screen"); };
  StoryPort.ResumeStory = [this](int record) { log.push_back("resume " + std::to_string(record)); };
  StoryPort.AfterResume = [this] { log.push_back("after"); };
  // Stands in for the slot panel and returns at once. The answer is read after the hook has run,
  // so the hook can still change it, as well as the game state, as if time passed while the panel
  // was open.
  SavePort.RunSlotPanel = [this](SlotPanelUse use, const SaveSlotList& list) {
    panel_uses.push_back(use);
    last_list = list;
    if (while_panel_open) while_panel_open();
    return panel_answer;
  };
  // Reads the member at each call, so a test can move the clock between two saves.
  SavePort.LocalNow = [this] { return now; };
}

void SaveFolderTest::FreshGame() {
  ResetGameState();
}

// The recorders hold a pointer to this fixture, so they must be gone before it is destroyed.
void SaveFolderTest::TearDown() {
  ClearSavePorts();
  ClearStoryPorts();
  plat::SetGameDir(old_game_dir_);
}

std::vector<std::string> SaveFolderTest::Files() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    names.push_back(entry.path().filename().string());
  // Directory iteration has no fixed order, so the names are sorted before tests compare the list.
  std::sort(names.begin(), names.end());
  return names;
}

// The text is masked as given, with no check of its contents, which lets a test store a damaged
// save.
void SaveFolderTest::WriteStored(const std::string& name, const std::string& plain) const {
  WriteFileBytes(Path(name), MaskSaveBytes(plain));
}

std::string SaveFolderTest::Plain(const std::string& name) const {
  return UnmaskSaveBytes(ReadFileBytes(Path(name)));
}

std::vector<std::string> SaveFolderTest::Lines(const std::string& name) const {
  const std::string plain = Plain(name);
  std::vector<std::string> lines;
  size_t pos = 0;
  // Stops at the closing line, so the filler behind it is not read as text. A last piece without a
  // line end is dropped.
  for (size_t end; (end = plain.find("\r\n", pos)) != std::string::npos; pos = end + 2) {
    lines.push_back(plain.substr(pos, end - pos));
    if (lines.back() == "End") break;
  }
  return lines;
}

int SaveFolderTest::Count(const std::string& entry) const {
  return int(std::count(log.begin(), log.end(), entry));
}

namespace {

// Item ids that exist, spread over the table.
int SomeItem(int i) {
  // The first guess is spread over 1 to kItemIdMax. If that id does not exist, the search steps
  // upward and wraps from the maximum back to 1, so at least one id must exist for it to end.
  int id = 1 + (i * 37) % kItemIdMax;
  while (!IsItemId(id)) id = id % kItemIdMax + 1;
  return id;
}

// slot is the index into Units, while i is the position in the save file and varies the values;
// position 5, for example, is slot 20.
void MakeSlot(int slot, int i) {
  TUnitSlot& u = Game.Units[size_t(slot)];
  const auto kinds = CharacterKindRows();
  // Positions 5, 11, 17 and so on get kind 0, the empty kind, so vacant slots are saved too.
  u.SlotKind = (i % 6 == 5) ? 0 : kinds[size_t(i) % kinds.size()].Kind;
  u.SlotLevel = 1 + 3 * i;
  u.SlotExp = 7000 + i;
  u.SlotEquip1 = SomeItem(i);
  u.SlotEquip2 = i % 2 ? 0 : SomeItem(i + 50);
  u.SlotEquip1Plus = i % 5;
  u.SlotEquip2Plus = -(i % 3);
  u.SlotSpare1 = 1000 + i;
  u.SlotCostume = 2000 + i;
  u.SlotRosterState = i % 3;
  u.SlotSpare2 = -(3000 + i);
  u.SlotSpare3 = 4000 + i;
  u.SlotSpare4 = 5000 + i;
  for (size_t id = 1; id <= 16; ++id) {
    // One bit per spell, moving with slot and id: position 0, id 1 gives 2, and the highest bit
    // gives 4096. Entry 0 is not touched.
    u.SlotSpells[id] = 1 << ((size_t(i) + id) % 13);
    u.SlotSpellAux[id] = i * 100 + int(id);
  }
  // Runs once kind, level and equipment are in place. Current HP and MP come after it because they
  // are taken from the maxima it leaves.
  SetupCharacter(slot);
  u.SlotHP = u.SlotMaxHP - i;
  u.SlotMP = u.SlotMaxMP / 2;
}

}  // namespace

void MakeDistinctiveGame() {
  // The variables first: a kind's name can depend on them.
  for (size_t i = 0; i < kScenarioVarCount; ++i) Game.ScenarioVars[i] = int(i) * 7 - 3000;
  // The pattern would give 3993 here; a value outside it makes the last variable easy to
  // recognise.
  Game.ScenarioVars[999] = 424242;
  Game.ScenarioVars[550] = 0;  // leaves the second-part flags alone
  // This is the index of the last member, so the party has three.
  Game.PartyLast = 2;
  for (int i = 0; i < kSavedSlotCount; ++i) MakeSlot(SavedSlotNumber(i), i);
  for (int s = 0; s <= Game.PartyLast; ++s) RecalcMemberMagic(s);
  for (size_t i = 0; i < kBagSize; ++i) {
    // Entries 3, 10, 17 and so on are empty, and the plus values run from -4 to 4 to cover
    // negative numbers.
    Game.Bag.BagItem[i] = i % 7 == 3 ? 0 : SomeItem(int(i));
    Game.Bag.BagItemPlus[i] = int(i % 9) - 4;
  }
  Game.Bag.BagItem[999] = 126;
  Game.Bag.BagItemPlus[999] = 99;
  Game.ShipX = 31;
  Game.ShipY = -17;
  Game.UnstableCount = 5;
  Game.BarrierCount = 3;
  for (size_t s = 0; s < 5; ++s) Game.Units[s].SpecialGauge = 11 + int(s);
  Game.Gold = 987654321;
  // The file holds only the first five entries, which are shuffled within the party. The other
  // five stay in plain order, as a load cannot bring them back from the file.
  Game.PartyOrder = {2, 0, 1, 4, 3, 5, 6, 7, 8, 9};
  for (size_t i = 0; i < 100; ++i) {
    Game.VisitedPlaces[i] = int(i % 2);
    Game.SummonList[i] = int(i % 32);
  }
  Game.SummonList[99] = 31;
  Game.ResumeRecord = 4321;
  Game.CurrentPlace = 102;
  Game.HeaderMarker = 1;
  // Comes last because it carries the ship position, counters and gauges set above into the
  // variables, over the pattern: variable 30 goes from -2790 to 31.
  CopyLiveValuesIntoVars();
}

std::vector<std::string> GameSnapshot() {
  std::vector<std::string> s;
  // Both arguments are fixed, so they cannot make two snapshots differ.
  const std::string text = FormatSaveText(CaptureSaveRecord(0, 0));
  size_t pos = 0;
  for (size_t end; (end = text.find("\r\n", pos)) != std::string::npos; pos = end + 2)
    s.push_back("line " + std::to_string(s.size() + 1) + ": " + text.substr(pos, end - pos));
  auto add = [&s](const std::string& name, int v) { s.push_back(name + "=" + std::to_string(v)); };
  // From here on the snapshot adds state that the save text does not show directly, such as modes,
  // derived stats and the units outside the saved slots.
  add("ShipX", Game.ShipX);
  add("ShipY", Game.ShipY);
  add("Unstable", Game.UnstableCount);
  add("Barrier", Game.BarrierCount);
  add("Marker", Game.HeaderMarker);
  add("Reserve", Game.ReserveMode);
  add("SecondPart", Game.SecondPartMode);
  add("JustLoaded", Game.JustLoaded);
  add("LastSave", Game.LastSaveSlot);
  for (size_t i = 0; i < 10; ++i) add("Order" + std::to_string(i), Game.PartyOrder[i]);
  for (size_t slot = 0; slot < Game.Units.size(); ++slot) {
    const TUnitSlot& u = Game.Units[slot];
    const std::string at = "slot " + std::to_string(slot) + " ";
    s.push_back(at + "name " + ToUtf8(u.SlotName));
    const std::pair<const char*, int> values[] = {
        {"HP", u.SlotHP}, {"MaxHP", u.SlotMaxHP}, {"MP", u.SlotMP}, {"MaxMP", u.SlotMaxMP},
        {"Attack", u.SlotAttack}, {"Defence", u.SlotDefence}, {"Magic", u.SlotMagic}, {"Move", u.SlotMove},
        {"HPGrowth", u.SlotHPGrowth}, {"MPGrowth", u.SlotMPGrowth}, {"AttackGrowth", u.SlotAttackGrowth},
        {"DefenceGrowth", u.SlotDefenceGrowth}, {"MagicGrowth", u.SlotMagicGrowth}, {"Gauge", u.SpecialGauge},
        {"Kind", u.SlotKind}, {"Level", u.SlotLevel}};
    for (const auto& [name, v] : values) add(at + name, v);
    for (size_t k = 0; k < kSpellSlots; ++k) {
      add(at + "spell" + std::to_string(k), u.SlotSpells[k]);
      add(at + "aux" + std::to_string(k), u.SlotSpellAux[k]);
      add(at + "effective" + std::to_string(k), u.SlotSpellsEffective[k]);
    }
  }
  return s;
}

// An empty result means equal. The lengths are compared only after the shared entries match, so
// the first differing value is reported ahead of a count.
std::string SnapshotDiff(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
  for (size_t i = 0; i < expected.size() && i < actual.size(); ++i)
    if (expected[i] != actual[i]) return "expected " + expected[i] + ", got " + actual[i];
  if (expected.size() != actual.size())
    return std::to_string(expected.size()) + " entries expected, " + std::to_string(actual.size()) + " found";
  return "";
}

// A test opts in to this after SetUp. Entries such as "3:" plus the code go to their own list,
// leaving log comparisons undisturbed.
void SaveFolderTest::RecordSprites() {
  StoryPort.LoadMemberSprites = [this](int slot, const std::string& code) {
    sprites.push_back(std::to_string(slot) + ":" + code);
  };
}

}  // namespace k3test
