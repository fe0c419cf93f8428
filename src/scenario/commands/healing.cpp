// Healing fairies and field healing and harm: the fountain fairies that heal
// the party or are eaten by the leader, a percentage heal of the leader and
// the field's drains and blows on the whole party.
#include <algorithm>
#include <climits>
#include <string>
#include <string_view>

#include "battle/screen/popups.h"
#include "battle/state.h"
#include "data/state.h"
#include "data/text.h"
#include "effects/dispatcher.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/present.h"
#include "engine/panels/choice_dialog.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"
#include "scenario/command_table.h"
#include "scenario/commands/map_editing.h"
#include "scenario/commands/party_items.h"
#include "scenario/commands/variables.h"
#include "scenario/field/field_state.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/state.h"

namespace {

constexpr int kHealAnswer = 0;
constexpr int kPopupSize = 40;
constexpr int kPopupHold = 1000;
constexpr int kLeaderPopupHold = 700;
constexpr int kFairyBarrier = 3;
constexpr int kFieldBlow = 512;
constexpr int kSeaPopupTop = 353;
constexpr uint32_t kPureRed = plat::ColorRef(255, 0, 0);
constexpr uint32_t kFairyLight = plat::PixelRGB(127, 127, 0);

enum PopupScheme { kHPGain = 1, kHarm = 2, kMPGain = 3 };

// The dry fountain that an eaten fairy leaves, by tile sheet.
struct DryFountain {
  std::string_view picture;
  int tile;
};
constexpr DryFountain kDryFountains[] = {
    {"PART02", 779}, {"PART03", 1668}, {"PART04", 1412}, {"PART06", 1667}};

// The members on the field; a party size past the battle slots is cut there.
int LastMember() { return std::min(LastPartySlot(), kFieldMembers - 1); }

const DryFountain* DryFountainOfSheet(const std::string& picture) {
  for (const DryFountain& d : kDryFountains) {
    if (d.picture == picture) return &d;
  }
  return nullptr;
}

// On the sea the party's sprites are not on the view: the pop-ups stand in a row.
void SetMemberPopupRect(int member) {
  if (Game.OnSeaMap == 1) {
    SetSlotRect(member, 120 * member + 10, kSeaPopupTop, kPopupSize, kPopupSize);
    return;
  }
  SetSlotRect(member, Field.MemberScreenX[size_t(member)], Field.MemberScreenY[size_t(member)], kPopupSize,
              kPopupSize);
}

// One pop-up per member of what `amount` tells, held for a second.
template <typename Amount>
void ShowPartyPopups(PopupScheme scheme, bool sea_aware, Amount amount) {
  for (int i = 0; i <= LastMember(); ++i) {
    if (sea_aware) {
      SetMemberPopupRect(i);
    } else {
      SetSlotRect(i, Field.MemberScreenX[size_t(i)], Field.MemberScreenY[size_t(i)], kPopupSize, kPopupSize);
    }
    Game.Action.ActionPower = amount(Game.Units[size_t(i)]);
    ShowBattlerPopup(i, scheme);
  }
  PresentBackBuffer();
  WaitMs(kPopupHold);
  RestoreScreen();
}

void HealWithFairy() {
  PlayEffect(Effect::CampHealing);
  SaveScreen();
  ShowPartyPopups(kHPGain, true, [](const TUnitSlot& u) { return u.SlotMaxHP - u.SlotHP; });
  ShowPartyPopups(kMPGain, true, [](const TUnitSlot& u) { return u.SlotMaxMP - u.SlotMP; });
  HealParty(true);
}

void CopyScreen(plat::Bitmap& to, const plat::Bitmap& from) {
  plat::Blit(to, 0, 0, kScreenWidth, kScreenHeight, from, 0, 0, plat::SRCCOPY);
}

// A band of light rises over the leader and sinks again.
void FairyLightBand(int py) {
  CopyScreen(Gfx.SceneSave, Gfx.BackBuffer);
  Gfx.LayerA.Resize(kScreenWidth, kScreenHeight);
  plat::FillPixels(Gfx.LayerA, 0, 0, kScreenWidth, kScreenHeight, kFairyLight);
  ResetFrameClock();
  auto frame = [py](int d) {
    CopyScreen(Gfx.BackBuffer, Gfx.SceneSave);
    plat::Blit(Gfx.BackBuffer, 0, py - d + 20 - Field.SpriteLift, kScreenWidth, 2 * d, Gfx.LayerA, 0, 0,
               plat::SRCPAINT);
    PresentBackBuffer();
    FrameWait80();
  };
  for (int d = 0; d <= 50; d += 10) frame(d);
  for (int d = 60; d >= 10; d -= 10) frame(d);
  CopyScreen(Gfx.BackBuffer, Gfx.SceneSave);
}

// The fairy stands two rows above the leader, her fountain's event in the
// cell between them. A fountain on the map's top rows has no cell there to
// change: the rows above row 0 are left alone.
void EatFairy() {
  const int px = Field.MemberScreenX[0], py = Field.MemberScreenY[0];
  const int cx = Field.MemberCellX[0], cy = Field.MemberCellY[0];
  const DryFountain* dry = DryFountainOfSheet(Field.MapPictureName);
  CopyScreen(Gfx.SceneSave, Gfx.BackBuffer);
  GrowGlow(px + 20, py - 60, kPureRed, 70, 30);
  CopyScreen(Gfx.BackBuffer, Gfx.SceneSave);
  if (dry) CopySheetCell(SheetPixelX(dry->tile), SheetPixelY(dry->tile), px, py - 80);
  ApplyOverlay(px, py - 80, kCellSize, kCellSize);
  PresentBackBuffer();
  FairyLightBand(py);
  if (CellOnMap(cx, cy - 1)) Field.MapEvents[size_t(cx)][size_t(cy - 1)] = 0;
  if (dry && CellOnMap(cx, cy - 2)) Field.MapTiles[size_t(cx)][size_t(cy - 2)] = dry->tile;
  TUnitSlot& leader = Game.Units[0];
  leader.SlotHP = leader.SlotMaxHP;
  leader.SlotMP = leader.SlotMaxMP;
  Game.BarrierCount = kFairyBarrier;
}

ChoiceTexts FairyOptions(const std::string& second) {
  ChoiceTexts options;
  options[0] = "体力を回復してもらう"_sj;
  options[1] = second;
  return options;
}

// LQ and MD: any answer but healing, the closing game's too, eats the fairy.
CommandResult EdibleFairy(ScriptArgs& args, const std::string& prompt) {
  int* answer = ScenarioVarOrError(args.Strict());
  if (!answer) return CommandResult::Continue;
  *answer = AskChoice(prompt, FairyOptions("食べる"_sj));
  if (*answer == kHealAnswer) {
    HealWithFairy();
  } else {
    EatFairy();
  }
  return CommandResult::Continue;
}

// The leader's gain of a percentage of one maximum, never past it.
int LeaderGain(int value, int maximum, int percent) {
  if (value >= maximum) return 0;
  const long long gain = (long long)maximum * percent / 100;
  return int(std::min<long long>(gain, (long long)maximum - value));
}

void ShowLeaderGain(int gain, PopupScheme scheme, int& value) {
  if (gain <= 0) return;
  SaveScreen();
  SetSlotRect(0, Field.MemberScreenX[0], Field.MemberScreenY[0], kPopupSize, kPopupSize);
  Game.Action.ActionPower = gain;
  ShowBattlerPopup(0, scheme);
  value += Game.Action.ActionPower;
  PresentBackBuffer();
  WaitMs(kLeaderPopupHold);
  RestoreScreen();
}

// The scenes of the field harm aim at the party's cells on the view.
void AimAtPartyCells() {
  Battle.EffectCellX = Field.MemberCellX[0] - Field.ViewX;
  Battle.EffectCellY = Field.MemberCellY[0] - Field.ViewY;
  for (int i = 0; i <= LastMember(); ++i) {
    SetSlotRect(i, kCellSize * (Field.MemberCellX[size_t(i)] - Field.ViewX),
                kCellSize * (Field.MemberCellY[size_t(i)] - Field.ViewY) - Field.SpriteLift, kCellSize, kCellSize);
  }
  Game.Action.TargetSide = 0;
}

void FieldBlow() {
  PlayEffect(Effect::NuclearBursts);
  SaveScreen();
  ShowPartyPopups(kHarm, false, [](const TUnitSlot&) { return kFieldBlow; });
  for (int i = 0; i <= LastMember(); ++i) {
    int& hp = Game.Units[size_t(i)].SlotHP;
    hp = hp < INT_MIN + kFieldBlow ? 1 : std::max(hp - kFieldBlow, 1);
  }
  Game.BarrierCount = std::max(Game.BarrierCount - 1, 0);
}

}  // namespace

namespace cmd {

// LQ > n
CommandResult SpringFairy(ScriptArgs& args) { return EdibleFairy(args, "泉の妖精です。"_sj); }

// MD > n
CommandResult HotSpringFairy(ScriptArgs& args) { return EdibleFairy(args, "温泉の妖精です。"_sj); }

// PQ > n: a fairy that only heals, until the story lets the leader eat fairies.
CommandResult HealingFairy(ScriptArgs& args) {
  if (Game.ScenarioVars[sv::FairyEatingAllowed] == 1) {
    Scenario.ScenarioCmd = "LQ";
    Scenario.ScenarioCmdCode = CommandValue('L', 'Q');
    return SpringFairy(args);
  }
  int* answer = ScenarioVarOrError(args.Strict());
  if (!answer) return CommandResult::Continue;
  *answer = AskChoice("泉の妖精です。"_sj, FairyOptions("キャンセル"_sj));
  if (*answer == kHealAnswer) {
    HealWithFairy();
  } else {
    *answer = 0;
  }
  return CommandResult::Continue;
}

// QG > n: the fairy heals without asking.
CommandResult SilentFairy(ScriptArgs& args) {
  int* answer = ScenarioVarOrError(args.Strict());
  if (!answer) return CommandResult::Continue;
  *answer = 0;
  HealWithFairy();
  return CommandResult::Continue;
}

// LP > percent
CommandResult HealLeaderByPercent(ScriptArgs& args) {
  const int percent = args.Strict();
  TUnitSlot& leader = Game.Units[0];
  const int hp_gain = LeaderGain(leader.SlotHP, leader.SlotMaxHP, percent);
  const int mp_gain = LeaderGain(leader.SlotMP, leader.SlotMaxMP, percent);
  ShowLeaderGain(hp_gain, kHPGain, leader.SlotHP);
  ShowLeaderGain(mp_gain, kMPGain, leader.SlotMP);
  return CommandResult::Continue;
}

// ME > kind: 1 drains nine tenths of every member's magic points, 2 strikes
// every member for 512 but leaves him standing.
CommandResult HarmPartyOnField(ScriptArgs& args) {
  constexpr int kDrain = 1;
  constexpr int kBlow = 2;
  const int kind = args.Strict();
  AimAtPartyCells();
  if (kind == kDrain) {
    PlayEffect(Effect::NoScene114);
    for (int i = 0; i <= LastMember(); ++i) Game.Units[size_t(i)].SlotMP /= 10;
  } else if (kind == kBlow) {
    FieldBlow();
  }
  return CommandResult::Continue;
}

}  // namespace cmd
