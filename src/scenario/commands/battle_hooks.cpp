// The battle screen's means in a story event, with no battle running:
// caption plates, scenes aimed from a place at targets, an area for the
// player to aim, enemy gauges, an enemy at half strength and the party in
// its battle places.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/grid.h"
#include "battle/screen/captions.h"
#include "battle/screen/gauges.h"
#include "battle/screen/units.h"
#include "battle/state.h"
#include "battle/targeting.h"
#include "data/state.h"
#include "data/tables/enemies.h"
#include "data/tables/tables_state.h"
#include "effects/dispatcher.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/overlay.h"
#include "engine/panels/form_controls.h"
#include "platform/controls/control.h"
#include "platform/raster.h"
#include "scenario/field/field_state.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/interpreter.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/state.h"

namespace {

constexpr int kCell = 40;
constexpr int kEnemySide = 10;
constexpr int kFirstTarget = 10;
constexpr int kLastTarget = 19;
constexpr int kAreaActor = 9;
constexpr int kAreaAnchor = 110;
constexpr int kPlayersArea = 2;
constexpr int kHalfStrengthEnemy = 74;
constexpr int kLastMember = 4;

// Where a scene is aimed from: a y written with three characters is a pixel
// of the view, anything shorter a cell of the map.
struct AimedScene {
  int effect = 0;
  bool pixels = false;
};

AimedScene ReadSceneOrigin(ScriptArgs& args) {
  AimedScene scene;
  scene.effect = args.Strict();
  const int x = args.Strict();
  const std::string y_text = args.Text();
  const int y = StrictNumber(y_text);
  scene.pixels = y_text.size() == 3;
  if (scene.pixels) {
    Game.ActingSlot = 0;
    Battle.SlotX[0] = x;
    Battle.SlotY[0] = y;
  } else {
    Battle.SlotX[0] = kCell * (x - Field.ViewX);
    Battle.SlotY[0] = kCell * (y - Field.ViewY);
  }
  Battle.SlotW[0] = Battle.SlotH[0] = kCell;
  return scene;
}

// The targets stand on whole cells of the view, counted in slots 10, 11 ...
void ReadSceneTarget(ScriptArgs& args, const AimedScene& scene, int slot) {
  const int tx = args.Strict();
  const int ty = args.Strict();
  const int column = scene.pixels ? tx / kCell : tx - Field.ViewX;
  const int row = scene.pixels ? ty / kCell : ty - Field.ViewY;
  const size_t s = size_t(slot);
  Battle.HitFlags[s] = 1;
  SetSlotRect(slot, kCell * column, kCell * row, kCell, kCell);
}

void PlayAimedScene(const AimedScene& scene) {
  Battle.EffectCellX = Battle.SlotX[kFirstTarget] / kCell;
  Battle.EffectCellY = Battle.SlotY[kFirstTarget] / kCell;
  Game.Action.TargetSide = kEnemySide;
  PlayEffect(Effect(scene.effect));
}

}  // namespace

namespace cmd {

// LW > column > row > text: a caption plate on the battle's grid.
CommandResult BattleCaption(ScriptArgs& args) {
  const int column = args.Strict();
  const int row = args.Strict();
  const std::string text = args.Text();
  ShowCaption(200 * column + 10, 30 * row + 10, text);
  return CommandResult::Continue;
}

CommandResult YellowFlashScene(ScriptArgs&) {  // MY
  PlayEffect(Effect::YellowFlash);
  return CommandResult::Continue;
}

CommandResult QuickWhiteFlashScene(ScriptArgs&) {  // Q3
  PlayEffect(Effect::FlashWhiteQuick);
  return CommandResult::Continue;
}

// Q5 > side: the staff roll's page from that side.
CommandResult StaffRollPageScene(ScriptArgs& args) {
  Game.Action.TargetSide = args.Strict();
  PlayEffect(Effect::StaffRollPage);
  return CommandResult::Continue;
}

// NW > effect > x > y > targetX > targetY
CommandResult SceneAtTarget(ScriptArgs& args) {
  const AimedScene scene = ReadSceneOrigin(args);
  ReadSceneTarget(args, scene, kFirstTarget);
  PlayAimedScene(scene);
  return CommandResult::Continue;
}

// PZ > effect > x > y > count > count + 1 pairs of targetX > targetY
CommandResult SceneAtTargets(ScriptArgs& args) {
  const AimedScene scene = ReadSceneOrigin(args);
  const int count = args.Strict();
  if (count < 0 || kFirstTarget + count > kLastTarget) {
    ScenarioError();
    return CommandResult::Continue;
  }
  for (int slot = kFirstTarget; slot <= kFirstTarget + count; ++slot) ReadSceneTarget(args, scene, slot);
  PlayAimedScene(scene);
  return CommandResult::Continue;
}

// PB > x > y > targetX > targetY > shape: the player aims the shape from the
// pixel (x, y), starting at the target's cell; the rest of the grid stays
// blocked afterwards.
CommandResult AimAreaOnField(ScriptArgs& args) {
  const int x = args.Strict();
  const int y = args.Strict();
  const int tx = args.Strict();
  const int ty = args.Strict();
  Game.Action.AreaShape = args.Strict();
  Battle.BattleGrid.fill(kCellBlocked);
  Game.Action.TargetSide = kEnemySide;
  Game.ActingSlot = kAreaActor;
  Battle.SlotX[kAreaActor] = x;
  Battle.SlotY[kAreaActor] = y;
  SetGridCell(tx / kCell, ty / kCell, kAreaAnchor);
  if (plat::ctl::Control* cursor = FormControl(fc::BDL)) cursor->SetBounds(999, 999, cursor->Width(), cursor->Height());
  Battle.TargetingMode = 0;
  Battle.TargetingStep = 0;
  Game.Action.SpellTargetKind = kPlayersArea;
  SelectEffectArea();
  RedrawCaptionGrid();
  return CommandResult::Continue;
}

// Q4: the lower part of the prepared background back over the screen, and
// the caption lines start from the top again.
CommandResult LowerBackgroundBack(ScriptArgs&) {
  constexpr int kTop = 230;
  constexpr int kHeight = 200;
  plat::Blit(Gfx.BackBuffer, 0, kTop, kScreenWidth, kHeight, Gfx.FieldBackground, 0, kTop, plat::SRCCOPY);
  ApplyOverlay(0, kTop, kScreenWidth, kHeight);
  Scenario.CaptionLine = 0;
  return CommandResult::Continue;
}

// Q6 > count > labels: count enemy gauges slide in over the picture as it stands.
CommandResult SlideInEnemyGauges(ScriptArgs& args) {
  constexpr int kRowsOnScreen = 29;
  const int count = std::clamp(args.Strict(), 0, kRowsOnScreen);
  const int labels = args.Strict();
  plat::Blit(Gfx.UnitsFrame, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  std::vector<int> rows;
  for (int i = 0; i < count; ++i) rows.push_back(i);
  GrowGaugeRows(rows, labels);
  return CommandResult::Continue;
}

// Q9: enemy 74 in slot 10 at half its strength, with its gauge; no present.
CommandResult HalfStrengthEnemy(ScriptArgs&) {
  constexpr int kSlot = 10;
  Game.ActingSlot = kSlot;
  Tables.EnemyTypeIn = kHalfStrengthEnemy;
  Tables.EnemyLoadDryRun = 0;
  LoadEnemy();
  Battle.EnemyType[kSlot] = kHalfStrengthEnemy;
  TUnitSlot& enemy = Game.Units[kSlot];
  enemy.SlotHP = enemy.SlotMaxHP / 2;
  DrawLoneEnemyGauge();
  return CommandResult::Continue;
}

// Q8: the party in its battle places on the right, one member alone a row lower.
CommandResult PartyInBattlePlaces(ScriptArgs&) {
  const int last = std::clamp<int>(Game.PartyLast, 0, kLastMember);
  for (int i = 0; i <= last; ++i) {
    const int lone = last == 0 ? kCell : 0;
    SetSlotRect(i, 520, 200 + kCell * i + lone, kCell, kCell);
  }
  const int strip = Battle.StatusStripRedraw;
  Battle.StatusStripRedraw = 0;
  for (int i = 0; i <= last; ++i) DrawCombatant(i);
  Battle.StatusStripRedraw = strip;
  return CommandResult::Continue;
}

}  // namespace cmd
