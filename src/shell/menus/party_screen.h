#pragma once
#include <string>

// The party panel B4A: healing the whole party with a member's healing spell
// ("魔法" on the camp menu) and the order the members act in battle ("隊列").

// What member `caster` pays for healing at a cost of `cost` MP: halved once
// for each of the caster's cost-cutting items, once more for each member
// wearing the lizard's tail, never below 1, and free while anyone wears the
// fool's sword.
int HealingCost(int caster, int cost);

// The line under a member's name: the level the member heals at, or that the
// member cannot heal.
std::string HealLine(int level, bool knows_healing);

// The party's healing levels one step down, or back to the top once every
// member is at 1; each line shows its new level.
void StepDownHealingLevels();

// The face of a member in the order row, at the place of its position.
void DrawOrderFace(int member, int position);

// The navigation's hook for the casting levels.
void InstallPartyScreenPorts();
