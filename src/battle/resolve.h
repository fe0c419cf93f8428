#pragma once

// Settling what an action does to the numbers.

// The pending hit (Game.Action.ActionPower) of Game.ActingSlot on
// Game.Action.TargetSlot: the target's defence and its defending take their
// share, a hit never falls below 1 to 5 and never passes 99999; the target's
// HP changes, its pop-up shows the amount and a target brought to 0 HP is
// marked fallen. ActionPower is 0 afterwards. A target with 0 HP is left alone.
void ResolveDamage();

// The party's battle values from their own (Battle.BaseMove ...) and their
// equipment, and their status digits back to "00000".
void ApplyEquipmentToBattlers();
