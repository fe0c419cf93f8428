#pragma once

// The plain attack: the one action in which a unit walks. It steps over the
// battle grid toward the nearest opposing unit and strikes once one stands
// next to it.

// Forgets where the actor stood this turn.
void ClearWalkTrail();
// One step of the actor to pixel (x, y) when the rules allow it
// (Battle.WalkDone 1); a party member stepping into an ally swaps places.
void MoveStep(int x, int y);
// The opposing unit the actor walks toward (Battle.StepGoalX/Y), or
// Battle.NoGoal 1 when there is none.
void FindWalkGoal();
// Whether the actor has a clear line to the candidate (px, py): Battle.PathState.
void PathCheck(int px, int py);
