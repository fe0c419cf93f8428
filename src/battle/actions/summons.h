#pragma once

// Summons, eating and the spell an item adds to a plain attack: the actions
// that bring something from outside the plain commands into the battle.

// The aim, scene and element of a god summon's strike n (1..6) into
// Game.Action; any other n changes nothing.
void SummonElement(int n);

// The spell that the member's gear adds after a plain attack that left its
// target standing: its id and level into Game.CurrentSpell and the target into
// Game.Action.TargetSlot. 0 when the member wears none of that gear.
int ChooseAddedMagic(int member);
