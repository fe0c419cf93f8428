#pragma once
#include <cstdint>

#include "picturegen/paint.h"

// How one character kind looks, and the painters that draw it: the small
// walking figure (at any scale, for the large story figures too) and the
// portrait bust. The same look feeds both, so a face matches its figure.
namespace picgen {

enum class Hair { Short, Long, Spiky, Ponytail, Bob, Bald, Cap, Hood, Helmet, Bun };
enum class Outfit { Tunic, Robe, Armor, Dress, Vest, Coat };

struct Look {
  uint32_t skin, hair_color, cloth, trim, legs, boots, eyes;
  Hair hair;
  Outfit outfit;
  bool beard = false;
  bool old = false;
  bool cape = false;
};

// The look of a character kind; `alternate` is its second costume (the
// battle set "PX", "BTNX").
Look LookOf(int code, bool alternate);

enum Facing { kFacingDown = 0, kFacingLeft = 1, kFacingUp = 2 };

// A walking frame: 40x40 figure units at (ox, oy), each unit `scale` px.
// step 0 stands, 1 walks; `asleep` closes the eyes.
void PaintFigure(plat::Bitmap& b, int ox, int oy, int scale, int facing, int step, const Look& look,
                 bool asleep = false);

// A bust portrait filling the bitmap (140x90 in the game).
void PaintPortrait(plat::Bitmap& b, const Look& look, uint32_t seed);

}  // namespace picgen
