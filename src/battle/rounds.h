#pragma once

// The battle from its first round to its end. Each round the player chooses
// to fight or retreat and gives every member a command; then every living
// unit acts once, in an order of chance and the party's attack order, and
// after each action the screen is refreshed and the end of the battle
// tested. Returns with Battle.BattleOutcome (1 won, 2 lost), with
// Battle.RetreatFlag, or because the game is closing.
void BattleRoundLoop();

// The unit whose turn comes next into Game.ActingSlot (kEveryoneActed when
// none is left). False when the battle ends here (the test switch that wins
// random battles).
bool ChooseNextActor();
inline constexpr int kEveryoneActed = 99;

// What the enemy in Game.ActingSlot does this turn, from its type's three
// action codes, into its BattleCommand and BattleParam.
void ChooseEnemyAction();

// The end of the battle, tested after each action (Battle.BattleOutcome 1 won,
// 2 lost, 0 it goes on): victory once no enemy stands. Once no member does,
// the six gods' battle ends by its script, the HP booster of a member revives
// the party once, and the last boss battle sends up to three new waves of the
// reserve before the battle is lost.
void CheckBattleEnd();
