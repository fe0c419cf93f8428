#pragma once

// Equipment tests, plus-level bonuses and the effective spell levels.

// True when the slot wears the item in either place (item 0: a free place).
// Enemy slots 10..19 and slots outside 0..49 never do.
bool MemberHasItemEquipped(int slot, int item);
// True when any party slot 0..PartyLast wears the item.
bool AnyMemberHasItemEquipped(int item);
// Adds a plus level to Game.CurrentItem (right after LoadItem): "+3", or "＋３"
// while Tables.SynthOrder is 9, and 5 x plus to attack, defence and magic, plus / 2 to move.
void AddEquipBonus(int plus);
// Rebuilds SlotSpellsEffective of the slot from its own spells and its two items;
// Game.CurrentItem is left holding the second item.
void RecalcMemberMagic(int slot);
