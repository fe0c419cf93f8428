// The message bar, the "OK?" box and the item information box.
#include <string>

#include "data/state.h"
#include "data/tables/items.h"
#include "data/text.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/panels/info_box.h"
#include "engine/text/message_bar.h"
#include "engine/text/text_draw.h"
#include "engine/text/window_box.h"
#include "platform/raster.h"
#include "platform/scope_guard.h"
#include "scenario/commands/dialogue.h"
#include "scenario/ports.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/script_args.h"

namespace {

// The box covers x 360..538 and y 180..379. DrawItemTexts uses absolute coordinates inside it, so
// moving the box means moving those too.
constexpr int kBoxX = 360;
constexpr int kBoxY = 180;
constexpr int kBoxW = 179;
constexpr int kBoxH = 200;

}  // namespace

namespace cmd {

// DK > text
CommandResult MessageBarText(ScriptArgs& args) {
  ShowMessageLine(args.Text());
  return CommandResult::Continue;
}

// AB
CommandResult OkBox(ScriptArgs&) {
  ShowScenarioMessage("OK?");
  return CommandResult::Continue;
}

}  // namespace cmd

namespace {

// Spell 0 marks an empty slot: it gives dashes without a level and never reaches the name table.
std::string AddedSpellLine(int spell, int level) {
  if (spell == 0) return "－－"_sj;
  return SpellTableName(spell) + "/" + std::to_string(level);
}

void DrawItemTexts(const TItemRecord& item) {
  DrawOutlinedText(370, 190, item.Name);
  DrawLine(Gfx.BackBuffer, 367, 207, 531, 207, plat::kWhiteColor);
  DrawLine(Gfx.BackBuffer, 367, 208, 531, 208, plat::kBlackColor);
  // Only the heading depends on this. The slot rows below are drawn either way, so an item without
  // spells shows three rows of dashes.
  const bool any_spell = item.AddedSpell[0] != 0 || item.AddedSpell[1] != 0 || item.AddedSpell[2] != 0;
  DrawOutlinedText(370, 212, any_spell ? "追加魔法/レベル"_sj : "追加魔法 なし"_sj);
  for (int j = 0; j < 3; ++j) {
    // Rows stand at y 228, 244 and 260, which leaves 276 for the attack line.
    DrawOutlinedText(375, 228 + 16 * j, AddedSpellLine(item.AddedSpell[size_t(j)], item.AddedSpellLevel[size_t(j)]));
  }
  DrawOutlinedText(370, 276, "攻撃力‥‥+"_sj + std::to_string(item.Attack));
  DrawOutlinedText(370, 292, "守備力‥‥+"_sj + std::to_string(item.Defence));
  DrawOutlinedText(370, 308, "魔力‥‥‥+"_sj + std::to_string(item.Magic));
  DrawOutlinedText(370, 324, "移動‥‥‥+"_sj + std::to_string(item.Move));
  DrawOutlinedText(370, 340, item.Note);
}

}  // namespace

namespace cmd {

// KU > item id: the item's box; the after-command frame shows it.
CommandResult ItemBox(ScriptArgs& args) {
  const int id = args.Strict();
  DrawGradientWindow(kBoxX, kBoxY, kBoxW, kBoxH, 0);
  // Must come before DrawItemTexts, which reads the record from Game.CurrentItem.
  LoadItem(id);
  plat::CanvasState& canvas = Gfx.BackBuffer.canvas;
  // The font height is lowered by one for this box; the guard restores it on return, so later
  // texts keep their size.
  plat::RestoreOnExit<int> height(canvas.FontHeight, canvas.FontHeight - 1);
  DrawItemTexts(Game.CurrentItem);
  return CommandResult::Continue;
}

// H2 > 0 keeps the item box's place of the screen, 1 puts it back.
CommandResult KeepItemBoxArea(ScriptArgs& args) {
  const int what = args.Strict();
  // The area is kept at its own screen position in SavedScreen, so 1 needs an earlier 0 and no
  // other write there in between. Other values do nothing.
  if (what == 0) plat::Blit(Gfx.SavedScreen, kBoxX, kBoxY, kBoxW, kBoxH, Gfx.BackBuffer, kBoxX, kBoxY, plat::SRCCOPY);
  if (what == 1) plat::Blit(Gfx.BackBuffer, kBoxX, kBoxY, kBoxW, kBoxH, Gfx.SavedScreen, kBoxX, kBoxY, plat::SRCCOPY);
  return CommandResult::Continue;
}

}  // namespace cmd
