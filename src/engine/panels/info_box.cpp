/*
 * Builds each information box in the shared WorkBitmap and copies it from there to the screen.
 * BeginInfoBox must come first, since it sizes the bitmap, lays down the blue backdrop and bevel
 * and sets the font; DrawBoxText then writes on it, and EndInfoBox copies the result into
 * BackBuffer and may present it. Because there is one WorkBitmap, a second box must not be begun
 * before the first is ended. DrawMagicTable runs this whole sequence for the selected unit's
 * spells.
 */
#include "engine/panels/info_box.h"

#include <string>

#include "data/state.h"
#include "data/tables/spells.h"
#include "data/text.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panels.h"
#include "engine/text/text_draw.h"
#include "engine/text/text_state.h"
#include "platform/raster.h"

namespace {

constexpr int kBoxFontHeight = 15;
constexpr int kTableFontHeight = kBoxFontHeight - 3;

void KeepOnlyBlue(plat::Bitmap& b) {
  for (int y = 0; y < b.Height(); ++y) {
    uint32_t* row = b.Row(y);
    // The mask keeps the lowest byte, the pixel's blue: 0xC08040 becomes 0x000040.
    for (int x = 0; x < b.Width(); ++x) row[x] &= 0x0000FF;
  }
}

// Dark lines run along the top and left and light ones along the bottom and right, which makes the
// box look sunk. The light lines are drawn later, so they win at the corners where both meet.
void DrawSunkenBevel(plat::Bitmap& b, int w, int h) {
  const uint32_t grey = plat::ColorRef(128, 128, 128);
  DrawLine(b, 0, 0, w, 0, grey);
  DrawLine(b, 0, 0, 0, h, grey);
  DrawLine(b, 1, 1, w - 1, 1, plat::kBlackColor);
  DrawLine(b, 1, 1, 1, h - 1, plat::kBlackColor);
  DrawLine(b, w - 1, 0, w - 1, h, plat::kWhiteColor);
  DrawLine(b, 0, h - 1, w, h - 1, plat::kWhiteColor);
  const uint32_t light = plat::ColorRef(224, 224, 224);
  DrawLine(b, w - 2, 1, w - 2, h - 1, light);
  DrawLine(b, 1, h - 2, w - 1, h - 2, light);
}

int Digits(int n) { return int(std::to_string(n).size()); }

// A level written so that its last digit ends at `right`.
void DrawLevelEndingAt(int right, int y, int level) {
  // Each character is reckoned at 7 pixels: level 12 with right = 157 starts at 157 - 14 = 143,
  // and level 5 at 150.
  DrawBoxText(right - 7 * Digits(level), y, std::to_string(level));
}

// Null when no valid unit slot is selected; DrawMagicTable then shows only its headings.
const TUnitSlot* SelectedUnit() {
  const int s = Panels.SelectedMember;
  return s >= 0 && s < kUnitSlotCount ? &Game.Units[size_t(s)] : nullptr;
}

void DrawTableFrame(int line_end, int frame_left, int frame_right) {
  DrawLine(Gfx.WorkBitmap, 5, 20, line_end, 20, plat::kWhiteColor);
  FrameBox(Gfx.WorkBitmap, frame_left, 2, frame_right, 210, plat::kWhiteColor);
}

void DrawEffectiveRows(const TUnitSlot& unit) {
  DrawBoxText(120, 5, "レベル"_sj);
  DrawBoxText(170, 5, "基本魔法"_sj);
  DrawTableFrame(230, 165, 227);
  for (int i = 1; i <= kSpellIdMax; ++i) {
    // Rows are 13 pixels apart. Spell 1 lies at y = 24, just under the heading line at 20.
    const int y = 13 * i + 11;
    const int effective = unit.SlotSpellsEffective[size_t(i)];
    // The two columns are tested separately, so a spell can show an effective level beside a dash
    // for the learned one, or "No DATA" beside a learned level.
    if (effective != 0) {
      DrawBoxText(5, y, SpellTableName(i));
      DrawBoxText(94, y, "‥"_sj);
      DrawLevelEndingAt(157, y, effective);
    } else {
      DrawBoxText(5, y, "No DATA");
    }
    const int learned = unit.SlotSpells[size_t(i)];
    if (learned > 0) {
      DrawLevelEndingAt(220, y, learned);
    } else {
      DrawBoxText(213, y, "-");
    }
  }
}

void DrawLearnedRows(const TUnitSlot& unit) {
  DrawBoxText(113, 5, "基本魔法"_sj);
  DrawTableFrame(172, 110, 169);
  for (int i = 1; i <= kSpellIdMax; ++i) {
    const int y = 13 * i + 11;
    const int learned = unit.SlotSpells[size_t(i)];
    if (learned > 0) {
      DrawBoxText(5, y, SpellTableName(i));
      DrawBoxText(94, y, "‥"_sj);
      DrawLevelEndingAt(164, y, learned);
    } else {
      DrawBoxText(5, y, "No DATA");
    }
  }
}

}  // namespace

std::string SpellTableName(int id) {
  // Ids start at 1 and the rows at 0, so id 1 reads row 0. The id is checked before it is used as
  // an index.
  return IsSpellId(id) ? ToGameText(SpellRows()[size_t(id - 1)].Name) : std::string("NoDATA!");
}

void BeginInfoBox(const plat::ctl::Control& shape) {
  const int w = shape.Width(), h = shape.Height();
  plat::Bitmap& box = Gfx.WorkBitmap;
  box.Resize(w, h);
  plat::Blit(box, 0, 0, w, h, Gfx.PanelUnderlay, shape.Left(), shape.Top(), plat::SRCCOPY);
  // The bevel and the text must come after this step, which would turn their greys and whites into
  // blue.
  KeepOnlyBlue(box);
  DrawSunkenBevel(box, w, h);
  // Bold is added to the style bits already set, while the height is simply replaced.
  box.canvas.FontStyle |= plat::kFontBold;
  box.canvas.FontHeight = kBoxFontHeight;
}

void DrawBoxText(int x, int y, std::string_view text) {
  plat::Bitmap& b = Gfx.WorkBitmap;
  // Four black copies, shifted one pixel sideways or diagonally, form the outline. The white copy
  // goes last so that it lies on top of them.
  DrawTextDBCS(b, x - 1, y - 1, plat::kBlackColor, text);
  DrawTextDBCS(b, x + 1, y + 1, plat::kBlackColor, text);
  DrawTextDBCS(b, x + 1, y, plat::kBlackColor, text);
  DrawTextDBCS(b, x - 1, y, plat::kBlackColor, text);
  DrawTextDBCS(b, x, y, plat::kWhiteColor, text);
}

void EndInfoBox(const plat::ctl::Control& shape) {
  const plat::Bitmap& box = Gfx.WorkBitmap;
  plat::Blit(Gfx.BackBuffer, shape.Left(), shape.Top(), box.Width(), box.Height(), box, 0, 0, plat::SRCCOPY);
  if (Texts.LabelNoPresent == 0 && CurrentPanelVisible()) PresentInfoBox(shape);
}

void PresentInfoBox(const plat::ctl::Control& shape) {
  const plat::Bitmap& box = Gfx.WorkBitmap;
  // The shape's position is relative to the game area, so the screen origin is added to reach form
  // coordinates; the copy into BackBuffer needs no such shift.
  plat::Blit(Gfx.FormFrame, shape.Left() + Gfx.ScreenOriginX, shape.Top() + Gfx.ScreenOriginY, box.Width(),
             box.Height(), box, 0, 0, plat::SRCCOPY);
  PresentFormFrame();
}

void DrawMagicTable(const plat::ctl::Control& shape, int mode) {
  BeginInfoBox(shape);
  plat::CanvasState& canvas = Gfx.WorkBitmap.canvas;
  // This has to follow BeginInfoBox, which sets the height to 15; the table uses 12 to fit its
  // rows.
  canvas.FontHeight = kTableFontHeight;
  DrawBoxText(5, 5, "魔法名"_sj);
  DrawBoxText(94, 5, "‥"_sj);
  if (const TUnitSlot* unit = SelectedUnit()) {
    if (mode == 1) DrawEffectiveRows(*unit);
    if (mode == 2) DrawLearnedRows(*unit);
  }
  // Text written on WorkBitmap after the table gets the usual box height again.
  canvas.FontHeight = kBoxFontHeight;
  EndInfoBox(shape);
}
