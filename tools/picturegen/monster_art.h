#pragma once
#include <cstdint>

#include "picturegen/paint.h"

// The painters of the creatures the party fights: one per family, drawn to
// fill any box on black, looking to the right, with a dark outline.
namespace picgen {

enum class MonsterFamily { Slime, Beast, Bird, Insect, Undead, Golem, Machine, Dragon, Spirit, God };
int MonsterFamilyCount();

// `detailed` adds the texture and markings of a great (boss) picture.
void PaintMonster(plat::Bitmap& b, int x, int y, int w, int h, MonsterFamily family, uint32_t base, uint32_t accent,
                  uint32_t seed, bool detailed);

}  // namespace picgen
