/*
 * Takes the game from the field into a battle and back out of it. StartBattle runs set-up, the
 * opening script of a story battle, the rounds and FinishBattle in that order, and leaves early
 * when the game is closing. Set-up turns the field's picture into the ground, resets the shared
 * Battle and Game state, opens the grid, places the party, then loads and places enemies or brings
 * on a boss. Game.ActingSlot serves as a hidden argument to LoadEnemy and PlaceBattler, so its
 * value changes along the way.
 */
#include "battle/entry.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "battle/battle_tables.h"
#include "battle/finish.h"
#include "battle/grid.h"
#include "battle/ports.h"
#include "battle/resolve.h"
#include "battle/rounds.h"
#include "battle/screen/gauges.h"
#include "battle/screen/status_bar.h"
#include "battle/screen/units.h"
#include "battle/state.h"
#include "data/random.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/tables/enemies.h"
#include "data/tables/tables_state.h"
#include "engine/graphics/blend.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/picture_state.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/panels/panel_state.h"
#include "engine/sound/music.h"
#include "engine/text/message_bar.h"
#include "engine/text/text_draw.h"
#include "engine/timing/frame_clock.h"
#include "platform/backend.h"
#include "platform/raster.h"
#include "platform/scope_guard.h"

namespace {

constexpr int kFirstEnemy = 10;
constexpr int kLastEnemy = 19;
constexpr int kLastMember = 4;
constexpr int kPartyX = 520;
constexpr int kPartyTop = 200;
constexpr int kLoneMemberY = 240;
constexpr int kCell = kGridCell;
constexpr int kFreeTopRow = 4;
constexpr int kFreeBottomRow = 9;
constexpr int kRightColumn = 15;
constexpr int kBossAreaColumns = 13;
constexpr int kBossAreaRows = 11;
constexpr int kCellBossArea = 110;
constexpr int kBossEntranceWaitMs = 1200;
constexpr int kTwoHalvesKindsVar = 557;  // + member: the party's kinds, for the battle's end

TUnitSlot& Unit(int slot) { return Game.Units[size_t(slot)]; }
int PartyLastClamped() { return std::clamp<int>(Game.PartyLast, 0, kLastMember); }

// --- the ground ---

// The field's picture darkened by rows of ground tiles, lighter towards the
// bottom, with faint lines where the party's rows meet.
void LayGroundPattern() {
  constexpr int kTile = 20;
  constexpr int kRowTiles = 30;
  plat::Bitmap& layer = Gfx.LayerA;
  // White is neutral for the SRCAND below: unless a tint is on, the backdrop stays as it was
  // wherever no tile lands, or everywhere if the picture does not load.
  plat::FillPixels(layer, 0, 0, kScreenWidth, kScreenHeight, plat::kWhiteColor);
  if (LoadPicture("Txt001")) {
    auto tile_row = [&](int y, int tile) {
      for (int t = 0; t < kRowTiles; ++t) plat::Blit(layer, t * kTile, y, kTile, kTile, Gfx.WorkBitmap, kTile * tile, 0, plat::SRCCOPY);
    };
    // Tile 1 lands at y 140 and 160, tile 8 at 420 and 440. The loop after this fills the top,
    // from tile 7 at y 0 down to tile 1 at y 120, so the two runs join on the same tile.
    for (int i = 1; i <= 8; ++i) {
      tile_row(100 + 40 * i, i);
      tile_row(120 + 40 * i, i);
    }
    for (int i = 0; i <= 6; ++i) tile_row(20 * i, 7 - i);
  }
  if (Gfx.TintOn) ApplyScreenTint(layer, 0, 0, kScreenWidth, kScreenHeight);
  plat::Blit(Gfx.FieldBackdrop, 0, 0, kScreenWidth, kScreenHeight, layer, 0, 0, plat::SRCAND);
  for (int i = 0; i <= 3; ++i) {
    const int y = 240 + 40 * i;
    const int grey = 100 + 40 * i;
    if (Gfx.TintOn) {
      DrawLine(layer, 0, 0, kScreenWidth, 0, plat::ColorRef(grey, grey, grey));
      ApplyScreenTint(layer, 0, 0, kScreenWidth, 1);
      plat::Blit(Gfx.FieldBackdrop, 0, y, kScreenWidth, 1, layer, 0, 0, plat::SRCCOPY);
    } else {
      DrawLine(Gfx.FieldBackdrop, 0, y, kScreenWidth, y, plat::ColorRef(grey, grey, grey));
    }
  }
}

// On the sea the battle is fought on the ship's deck: the top of the picture
// comes from the sea's sheet behind the ship.
void LaySeaDeck() {
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, 185, Gfx.TileSheet, Game.ShipX - 27, 0, plat::SRCCOPY);
  plat::Blit(Gfx.BackBuffer, 187, 320, 41, 33, Gfx.FieldFrame, 187, 320, plat::SRCCOPY);
  PresentBackBuffer();
  plat::Blit(Gfx.FieldFrame, 0, 0, kScreenWidth, 400, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  plat::Blit(Gfx.FieldBackdrop, 0, 0, kScreenWidth, 400, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
}

void BuildGround() {
  // The back buffer must already hold the freshly drawn field. FieldFrame keeps that picture
  // unshaded, while on land only FieldBackdrop is darkened.
  plat::Blit(Gfx.FieldFrame, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  plat::Blit(Gfx.FieldBackdrop, 0, 0, kScreenWidth, kScreenHeight, Gfx.FieldFrame, 0, 0, plat::SRCCOPY);
  if (Game.OnSeaMap) {
    LaySeaDeck();
  } else {
    LayGroundPattern();
  }
}

// Orange streaks sweep in from the right before the ground shows.
void SweepIn() {
  constexpr int kBandWidth = 100;
  constexpr int kSteps = 10;
  plat::Bitmap& layer = Gfx.LayerA;
  plat::FillPixels(layer, 0, 0, kScreenWidth, kScreenHeight, plat::kWhiteColor);
  for (int j = 0; j <= 220; ++j) {
    const int from = Random(20);
    plat::FillPixels(layer, from, 2 * j, kBandWidth - from, 2, plat::PixelRGB(255, 128, 0));
  }
  ResetFrameClock();
  for (int j = 0; j < kSteps && !Quitting(); ++j) {
    // Each step moves 80 pixels left with a band 100 wide; the ragged left edge takes at most 19
    // of them, so neighbouring bands leave no gap. Nothing is erased between steps, and the copy
    // after the loop replaces the streaks with the ground.
    plat::Blit(Gfx.BackBuffer, kScreenWidth - 80 * j, 0, kBandWidth, kScreenHeight, layer, 0, 0, plat::MERGEPAINT);
    PresentBackBuffer();
    FrameWait65();
  }
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.FieldBackdrop, 0, 0, plat::SRCCOPY);
}

// Only rows 4 to 9 are opened, which is y 160 to 399 with cells of 40 pixels, and column 15 at the
// right edge is closed again afterwards. This has to run before PlaceParty, whose cells the fill
// would wipe out.
void InitBattleGrid() {
  Battle.BattleGrid.fill(kCellBlocked);
  for (int c = 0; c < kBattleGridColumns; ++c) {
    for (int r = kFreeTopRow; r <= kFreeBottomRow; ++r) SetGridCell(c, r, 0);
  }
  for (int r = 0; r <= kFreeBottomRow; ++r) SetGridCell(kRightColumn, r, kCellBlocked);
}

// --- the state of a new battle ---

void ResetBattleRun() {
  Battle.RetreatFlag = 0;
  Battle.RoundNumber = 1;
  Battle.BattleExitCode = 0;
  Battle.BattleEnd = 0;
  Battle.BossBattle = 0;
  // A random battle never sets this itself, so a kind left from an earlier boss would send it into
  // BringOnTheBoss.
  Game.BossKind = 0;
  Battle.WonSummon = 0;
  Battle.ExtraActorDone = 0;
  Battle.BossSideState = 0;
  Battle.EnemyDefenceUpDone = Battle.EnemyAttackUpDone = Battle.EnemySkill6Done = 0;
  Battle.InstantKillUsed = 0;
  Battle.RetryCount = 1;
  Battle.HpBoosterUsed = 0;
  Pictures.PictureSet = 0;
  Tables.EnemyLoadDryRun = 0;
  Battle.InBattle = 1;
  Session.ScreenViewState = 0;
  Battle.StatusStripRedraw = 1;
  Game.ScenarioVars[sv::StoryFlag545] = 0;
  Game.BarrierCount = std::min(Game.BarrierCount, 3);
  for (size_t s = 0; s < kBattleSlotCount; ++s) {
    Battle.SleepCount[s] = Battle.PoisonDamage[s] = Battle.MagicSealed[s] = 0;
    Battle.DefenceBuff[s] = Battle.AttackBuff[s] = 0;
    Battle.SlotFacing[s] = 0;
    Game.StatusResist[s] = "00000";
    Battle.MagicFactor[s] = 1;
  }
}

// A fallen member gets up for the fight; nobody else of the party side is alive.
void WakeTheParty() {
  const int last = Game.PartyLast;
  for (int s = 0; s < kBattleSlotCount; ++s) {
    TUnitSlot& unit = Unit(s);
    // The order matters: a member with 0 HP gets 1 here, and the next line takes it away again if
    // the slot is empty. Slots beyond PartyLast, enemies included, end at 0 too.
    if (s <= last && unit.SlotHP == 0) unit.SlotHP = 1;
    if (s > last || unit.SlotKind == 0) unit.SlotHP = 0;
  }
}

void ClearEnemySlots() {
  for (int s = kFirstEnemy; s <= kLastEnemy; ++s) {
    TUnitSlot& unit = Unit(s);
    unit.SlotHP = unit.SlotKind = 0;
    Battle.SlotX[size_t(s)] = Battle.SlotY[size_t(s)] = 0;
    // SumRewards adds up the ten slots whether used or not, so old amounts left here would be paid
    // out again.
    Game.EnemyExp[size_t(s)] = Game.EnemyGold[size_t(s)] = 0;
  }
}

void PlaceParty() {
  const int last = PartyLastClamped();
  for (int s = 0; s <= last; ++s) {
    const int y = last == 0 ? kLoneMemberY : kPartyTop + kCell * s;
    SetSlotRect(s, kPartyX, y, kCell, kCell);
    DrawCombatant(s);
    if (Unit(s).SlotKind != 0) SetUnitCells(s, kCellUnit + s);
  }
}

// --- the enemies ---

void LoadEnemyInto(int slot, int type) {
  // LoadEnemy takes its slot and type from shared state, so both are set before the call, and the
  // maximum HP is read only after it.
  Game.ActingSlot = slot;
  Tables.EnemyTypeIn = type;
  Tables.EnemyLoadDryRun = 0;
  LoadEnemy();
  Unit(slot).SlotHP = Unit(slot).SlotMaxHP;
  Battle.EnemyType[size_t(slot)] = type;
}

// How many enemies a random battle brings against a party of PartyLast + 1.
int RandomEnemyCount() {
  // Three members, PartyLast 2, meet 3 or 4 enemies; five members meet 4 to 6. The largest group
  // therefore ends at slot 15, within the enemy range.
  switch (Game.PartyLast) {
    case 0: return 1 + 1;
    case 1: return 1 + 1 + Random(2);
    case 2: return 1 + 2 + Random(2);
    case 3: return 1 + 3 + Random(2);
    case 4: return 1 + 3 + Random(3);
    default: return 1 + 1 + Random(3);
  }
}

void CallRandomEnemies() {
  if (const int music = Game.ScenarioVars[sv::BattleMusic]; music != 0) PlayMusic(music);
  const auto types = EncounterGroupTypes(Battle.EncounterGroup);
  if (!types) return;  // a group the tables do not know brings nobody
  const int count = RandomEnemyCount();
  // Each enemy is drawn on its own from the three types, so a type can appear several times or not
  // at all.
  for (int k = 0; k < count; ++k) LoadEnemyInto(kFirstEnemy + k, (*types)[size_t(Random(3))]);
}

void CallFixedEnemies(const FixedBattleRow& row) {
  for (const FixedEnemy& e : row.enemies) {
    if (e.slot == 0) break;
    LoadEnemyInto(e.slot, e.type);
    Battle.SlotX[size_t(e.slot)] = e.x;
    Battle.SlotY[size_t(e.slot)] = e.y;
  }
  if (row.music != kKeepMusic) PlayMusic(row.music);
  Game.BossKind = row.boss_kind;
  Battle.BossBattle = row.boss_battle;
}

// The boss fills the left of the field; its entrance scene brings it on.
void BringOnTheBoss() {
  WaitMs(kBossEntranceWaitMs);
  battle_ports::PlayEffect(BossEntranceEffect(Game.BossKind));
  if (const auto r = BossRectOf(Game.BossKind)) SetSlotRect(kFirstEnemy, r->x, r->y, r->w, r->h);
  if (IsTwoHalvedBoss(Game.BossKind)) {
    SetSlotRect(11, 90, 200, kCell, kCell);
    SetSlotRect(12, 415, 200, kCell, kCell);
    for (int s = 0; s <= PartyLastClamped(); ++s) Game.ScenarioVars[size_t(kTwoHalvesKindsVar + s)] = Unit(s).SlotKind;
  }
  // The 13 columns end at x 520, just where the party stands, so the party's own cells survive.
  // Boss battles skip PlaceEnemies, so the boss's size is never tested against the grid.
  for (int c = 0; c < kBossAreaColumns; ++c) {
    for (int r = 0; r < kBossAreaRows; ++r) SetGridCell(c, r, kCellBossArea);
  }
  DrawPartyStatusBar();
}

// Clearing the rewards along with the unit means a dropped enemy pays nothing, provided this runs
// before SumRewards.
void DropEnemies(int first, int last) {
  for (int s = first; s <= last; ++s) {
    Unit(s).SlotHP = Unit(s).SlotKind = 0;
    Game.EnemyExp[size_t(s)] = Game.EnemyGold[size_t(s)] = 0;
  }
}

// Random places lie on the left of the field, x 120..320 and y 120..280;
// a place in the blocked row 3 is simply tried again.
bool TryPlaceEnemy(int slot, bool random_place) {
  const size_t s = size_t(slot);
  const int fixed_x = Battle.SlotX[s];
  const int fixed_y = Battle.SlotY[s];
  Game.ActingSlot = slot;
  for (int tries = 0; tries < kPlacementTries && !Quitting(); ++tries) {
    if (random_place) {
      PlaceBattler(120 + kCell * Random(6), 120 + kCell * Random(5));
    } else {
      PlaceBattler(fixed_x, fixed_y);
    }
    if (Battle.PlaceOk == 1) return true;
    if (!random_place) break;  // a fixed place does not change by trying again
  }
  return false;
}

void PlaceEnemies(const FixedBattleRow* row) {
  for (int s = kFirstEnemy; s <= kLastEnemy; ++s) {
    if (Unit(s).SlotHP <= 0) continue;
    // The sizes must be known before placing, because PlaceBattler works out the covered cells
    // from them. An enemy whose picture does not load counts as one cell.
    if (LoadPicture(UnitPictureName("M", s))) {
      Battle.SlotW[size_t(s)] = Gfx.WorkBitmap.Width();
      Battle.SlotH[size_t(s)] = Gfx.WorkBitmap.Height();
    } else {
      Battle.SlotW[size_t(s)] = Battle.SlotH[size_t(s)] = kCell;
    }
  }
  // The row is also null for a fixed battle with an unknown number, but then no enemy was loaded
  // and both loops pass over every slot.
  const bool random_places = !row || row->random_positions;
  for (int s = kFirstEnemy; s <= kLastEnemy; ++s) {
    if (Unit(s).SlotHP <= 0 || TryPlaceEnemy(s, random_places)) continue;
    // Enemies after this slot are not tried at all, even if a smaller one would fit.
    if (!row) {
      // A random battle fights with the enemies placed so far.
      DropEnemies(s, kLastEnemy);
      break;
    }
    // The story's battle goes on without the one enemy that found no room.
    std::fprintf(stderr, "battle %d: no free place for the enemy of slot %d (type %d); it stays out of the fight\n",
                 Game.BattleNumber, s, Battle.EnemyType[size_t(s)]);
    DropEnemies(s, s);
  }
}

void SumRewards() {
  int exp = 0;
  int gold = 0;
  for (int s = kFirstEnemy; s <= kLastEnemy; ++s) {
    exp += Game.EnemyExp[size_t(s)];
    gold += Game.EnemyGold[size_t(s)];
  }
  Battle.GoldReward = gold;
  // With the switch on, 120 points become 600; gold is not multiplied.
  Game.ExpReward = Game.ScenarioVars[sv::SwitchExpX5] == 1 ? exp * 5 : exp;
}

// Remembers the party's four stats before ApplyEquipmentToBattlers runs. The battle's end writes
// them back, so taking them later would keep whatever that call changes.
void KeepBaseValues() {
  for (size_t s = 0; s <= size_t(kLastMember); ++s) {
    const TUnitSlot& unit = Game.Units[s];
    Battle.BaseMove[s] = unit.SlotMove;
    Battle.BaseAttack[s] = unit.SlotAttack;
    Battle.BaseDefence[s] = unit.SlotDefence;
    Battle.BaseMagic[s] = unit.SlotMagic;
  }
}

// The gauges of the living enemies grow from the left, with their labels beside them.
void GrowEnemyGauges() {
  std::vector<int> rows;
  for (int k = kFirstEnemy; k <= kLastEnemy; ++k) {
    // Rows count from 0, so slot 12 is row 2; dead or empty slots leave their row out without
    // shifting the others.
    if (Unit(k).SlotHP > 0) rows.push_back(k - kFirstEnemy);
  }
  const bool numbered = Game.ScenarioVars[sv::ShowEnemyNumbers] == 1;
  GrowGaugeRows(rows, numbered ? kGaugeLabelNumbered : kGaugeLabelPlain);
}

void SetUpBattle() {
  SeedRandom(plat::NowMs());
  Session.InputMode = TInputMode::Script;
  Session.MouseWalkHeld = 0;
  Session.WalkBreak = 1;
  Session.WalkState = 0;
  Battle.TargetCursorActive = 0;
  Battle.TargetX = Battle.TargetY = kNoTarget;
  ShowMessageLine("");
  battle_ports::RedrawField(true);
  ResetBattleRun();
  WakeTheParty();
  BuildGround();
  if (Game.ScenarioVars[sv::BattleMusic] != 0) PlayMusic(0);
  if (!Battle.HideStatusBar) SweepIn();
  ApplyOverlay(0, 0, kScreenWidth, kScreenHeight);
  InitBattleGrid();
  Game.ExpReward = 0;
  DrawPartyStatusBar();
  ClearEnemySlots();
  PlaceParty();
}

void SetUpEnemies() {
  const FixedBattleRow* row = Battle.FixedBattle == 1 ? FixedBattleOf(Game.BattleNumber) : nullptr;
  if (row) {
    CallFixedEnemies(*row);
  } else if (Battle.FixedBattle != 1) {
    CallRandomEnemies();
  }
  if (Game.BossKind != 0) {
    BringOnTheBoss();
  } else {
    PlaceEnemies(row);
  }
  SumRewards();
  KeepBaseValues();
  ApplyEquipmentToBattlers();
  PresentBackBuffer();
  // Saved before a boss battle switches it off, so PutBattleStateAway can give the earlier value
  // back.
  Battle.SavedShowEnemyNumbers = Game.ScenarioVars[sv::ShowEnemyNumbers];
  if (Game.BossKind != 0) Game.ScenarioVars[sv::ShowEnemyNumbers] = 0;
  plat::Blit(Gfx.UnitsFrame, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  GrowEnemyGauges();
}

}  // namespace

void PlaceBattler(int x, int y) {
  const int slot = Game.ActingSlot;
  if (!IsBattleSlot(slot)) return;
  const size_t s = size_t(slot);
  // A battler at x 120 and 80 wide covers columns 3 and 4: (120 + 80 - 40) / 40 is 4. At a width
  // of 50 the result is 3, so the 10 pixels beyond the cell are not tested.
  const int last_column = (x + Battle.SlotW[s] - kCell) / kCell;
  const int last_row = (y + Battle.SlotH[s] - kCell) / kCell;
  Battle.PlaceOk = 0;
  // A place off the grid is never free.
  if (x < 0 || y < 0 || last_column >= kBattleGridColumns || last_row >= kBattleGridRows) return;
  for (int c = x / kCell; c <= last_column; ++c) {
    for (int r = y / kCell; r <= last_row; ++r) {
      if (GridCell(c, r) != 0) return;
    }
  }
  Battle.PlaceOk = 1;
  Battle.SlotX[s] = x;
  Battle.SlotY[s] = y;
  SetUnitCells(slot, kCellUnit + slot);
  DrawCombatant(slot);
}

void RestoreFieldView() { battle_ports::RedrawField(false); }

void PrepareBattle() {
  SetUpBattle();
  if (!Quitting()) SetUpEnemies();
}

void StartBattle() {
  PrepareBattle();
  if (Quitting()) return;
  // Only story battles have an opening script, and it may set BattleEnd, in which case no round is
  // fought.
  if (const int record = Battle.FixedBattle == 1 ? OpeningScriptOf(Game.BattleNumber) : 0) battle_ports::RunSubScenario(record);
  if (Quitting()) return;
  if (Battle.BattleEnd == 0) {
    PresentBackBuffer();
    PumpMessages();
    BattleRoundLoop();
    if (Quitting()) return;
  } else {
    // The script ended the battle: lost when a member was eaten, else won.
    constexpr int kMemberEaten = 3;
    // BattleRoundLoop is skipped here, so the outcome is set by hand; FinishBattle takes 1 as a
    // victory.
    Battle.BattleOutcome = Battle.BattleEnd == kMemberEaten ? 2 : 1;
  }
  FinishBattle();
}
