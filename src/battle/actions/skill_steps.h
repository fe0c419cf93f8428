#pragma once
#include <functional>
#include <string_view>

// The steps that the skills of enemies, bosses, summoned monsters and the
// unseen extra actor are made of: captions, the aim, the scene and the hits
// it lands.

// A caption plate, shown at once.
void ShowCaptionNow(int x, int y, std::string_view text);

// The side the acting unit fights (0 the party side, 10 the enemies) and its own.
int OpposingSide();
int OwnSide();

// The pending action's area, how its centre is found and the side it hits.
void AimArea(int shape, int target_kind, int side);

// What one hit does to one slot of the target side.
using HitRule = std::function<void(int slot)>;

// Every slot of the target side under the area, in slot order, until the game closes.
void ForEachHitSlot(const HitRule& hit);

// `power` settled on `slot` as a hit of the acting unit.
void HitSlot(int slot, int power);

// A pop-up of `text` over a unit in a colour scheme (0 neutral, 1 recovery, 2 harm).
void PopupOver(int slot, std::string_view text, int scheme);

// A unit struck down outright: "×", no HP left, fallen.
void StrikeDown(int slot);

// Half of what the unit has left, ignoring every defence.
void HalveHP(int slot);

// The scene `effect`, then the hits on the screen it leaves, a look at them and
// the screen back as the scene left it.
void PlayAndSettle(int effect, const HitRule& hit);

// The actor's glow and the aim before PlayAndSettle.
void GlowAimPlayAndSettle(int effect, const HitRule& hit);
