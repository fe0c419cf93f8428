#pragma once

// Settling what an action does to the numbers.

// The pending hit (Game.Action.ActionPower) of Game.ActingSlot on
// Game.Action.TargetSlot, with Game.Action.DamageElement: the element, the
// target's defence and its defending, its equipment, the buffs and the
// barrier take their share; a hit never falls below 1 to 5 before the
// equipment and never passes 99999; a negative power heals. The target's HP
// changes, its pop-up shows the amount and a target brought to 0 HP is
// marked fallen. ActionPower is 0 afterwards. A target with 0 HP is left alone.
void ResolveDamage();

// The spell in the actor's BattleParam, at Game.CurrentSpell.SpellLevel, on
// Game.Action.TargetSlot: healing, harm, a buff, a status, revival. The
// caller goes over the hit slots.
void ApplySpellToTargets();

// The party's battle values from their own (Battle.BaseMove ...) and their
// equipment, their status digits from what they wear, and the barrier's gifts
// to the leader.
void ApplyEquipmentToBattlers();
