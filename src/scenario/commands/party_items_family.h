#pragma once

// Shared by the files of the party and item commands.

// The last unit slot of the party for PartyLast (-1 and below: none); also
// where the flow and money commands scan the party.
int LastPartySlot();

void RegisterSynthesisCommand();
void RegisterBattleAndSceneCommands();
