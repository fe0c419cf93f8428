#include "scenario/field/object_cache.h"

#include <algorithm>
#include <bitset>

#include "data/text_format.h"
#include "engine/graphics/blend.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/sprites.h"
#include "platform/raster.h"
#include "scenario/field/field_sprites.h"
#include "scenario/field/field_state.h"
#include "scenario/interpreter/script_args.h"

namespace {

bool IsSlot(int slot) { return slot >= 0 && slot < kObjectSlots; }

// The slot a MapSprites value holds, a removed object's included; -1 for none.
int SlotOfValue(int value) {
  if (IsSlot(value)) return value;
  if (IsSlot(value + kRemovedObjectOffset)) return value + kRemovedObjectOffset;
  return -1;
}

// The lowest slot no cell of the map holds. While slots are handed out one
// after another this is the number of cells holding one; unlike that count
// it stays free of collisions when a cell lost its value some other way.
int FreeSlot() {
  std::bitset<kObjectSlots> held;
  for (const auto& column : Field.MapSprites) {
    for (int value : column) {
      if (SlotOfValue(value) >= 0) held.set(size_t(SlotOfValue(value)));
    }
  }
  for (int slot = 0; slot < kObjectSlots; ++slot) {
    if (!held.test(size_t(slot))) return slot;
  }
  return -1;
}

struct ObjectFlags {
  bool lying = false;     // "B": only the top 16 rows, lower in the square
  bool mirrored = false;  // "R"
  bool unmasked = false;  // "P": painted without being cut in
};

ObjectFlags FlagsOf(std::string_view letters) {
  return {letters.find('B') != std::string_view::npos, letters.find('R') != std::string_view::npos,
          letters.find('P') != std::string_view::npos};
}

constexpr int kLyingRows = 16;

// Rows of WorkBitmap into the slot's sprite square, `top` rows down, never
// past the square into its mask.
void CopyIntoSlot(int slot, int top, int rows, int sx, int sy) {
  rows = std::min(rows, kCellSize - top);
  plat::Blit(Gfx.ObjectSpriteSheet, ObjectSlotX(slot), ObjectSlotY(slot) + top, kCellSize, rows, Gfx.WorkBitmap, sx,
             sy, plat::SRCCOPY);
}

void DrawObjectKind(int slot, const std::string& code, int kind, const ObjectFlags& flags) {
  const int lying_top = Field.SpriteLift + 8;
  if (kind >= 0 && kind <= 3) {
    if (!BuildCharacterSheet(code)) return;
    if (flags.lying) {
      CopyIntoSlot(slot, lying_top, kLyingRows, kCellSize * kind, kStandingFrameRow);
    } else {
      CopyIntoSlot(slot, 0, kCellSize, kCellSize * kind, kStandingFrameRow);
    }
  } else if (kind == 5) {
    if (LoadPicture("PutiNeru")) CopyIntoSlot(slot, lying_top, kLyingRows, 0, 20 * SleepRowOfKind(LenientNumber(code)));
  } else if (kind == 6) {
    if (LoadPicture("Btn" + code)) CopyIntoSlot(slot, 0, kCellSize, 0, 0);
  } else if (kind == 9) {
    if (!LoadPicture("PUTI")) return;
    const int object = LenientNumber(code);
    const int sx = object % 8 * kCellSize;
    const int sy = object / 8 * kCellSize;
    if (flags.lying) {
      CopyIntoSlot(slot, 8, kLyingRows, sx, sy);
    } else {
      CopyIntoSlot(slot, 0, kCellSize, sx, sy);
    }
  }
}

void SetLyingSide(int x, int y, int kind, const ObjectFlags& flags) {
  int& aux = Field.MapCellAux[size_t(x)][size_t(y)];
  if (kind == 5 || kind == 9) aux = flags.mirrored ? 1 : 0;
  if (flags.lying && (kind == 1 || kind == 2)) aux = kind == 1 ? 0 : 1;
}

}  // namespace

void CacheMapObject(const std::string& code, int x, int y, int kind, std::string_view letters) {
  const int slot = ClaimObjectSlot(x, y);
  if (slot < 0) return;
  const ObjectFlags flags = FlagsOf(letters);
  plat::Bitmap& sheet = Gfx.ObjectSpriteSheet;
  const int sx = ObjectSlotX(slot);
  const int sy = ObjectSlotY(slot);
  plat::FillPixels(sheet, sx, sy, kCellSize, kCellSize, 0);
  DrawObjectKind(slot, code, kind, flags);
  if (flags.mirrored) MirrorRegion(sheet, sx, sy, kCellSize, kCellSize);
  if (kind > 3) ApplyScreenTint(sheet, sx, sy, kCellSize, kCellSize);
  BlitMonoMask(sheet, sx, sy + kCellSize, kCellSize, kCellSize, sheet, sx, sy);
  SetLyingSide(x, y, kind, flags);
  if (flags.unmasked) plat::FillPixels(sheet, sx, sy + kCellSize, kCellSize, kCellSize, plat::kWhitePixel);
}

int ClaimObjectSlot(int x, int y) {
  if (!CellOnMap(x, y)) return -1;
  int& stored = Field.MapSprites[size_t(x)][size_t(y)];
  // A value that names no slot (a removal on an empty cell gives -10001) is no object.
  int slot = SlotOfValue(stored);
  if (slot < 0) slot = FreeSlot();
  // A full cache takes no more objects rather than drawing past its rows.
  if (slot < 0) return -1;
  stored = slot;
  return slot;
}

int SleepRowOfKind(int kind) {
  switch (kind) {
    case 3: case 82: return 4;
    case 6: return 7;
    case 9: return 13;
    case 11: return 2;
    case 13: return 1;
    case 18: return 8;
    case 26: return 3;
    case 29: return 9;
    case 40: return 5;
    case 42: case 65: return 6;
    case 53: return 14;
    case 56: return 15;
    case 73: return 11;
    case 74: return 12;
    case 77: return 16;
    case 78: return 10;
    default: return 0;
  }
}

std::string ObjectCellTag(int object) { return FormatCode3(object) + "J"; }
