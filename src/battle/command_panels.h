#pragma once

// The two battle panels the player decides on: fight or retreat at the start
// of each round (B4D), and one member's command (B4E). Their buttons only
// record the choice (Battle.BattleCommand and BattleParam of Game.ActingSlot)
// and post Session.MenuResult; the round loop waits for it.

// What the fight-or-retreat panel posts.
inline constexpr int kChoseFight = 2;
inline constexpr int kChoseRetreat = 3;
// What the command panel posts.
inline constexpr int kCommandChosen = 1;
inline constexpr int kBackToPreviousMember = 2;
inline constexpr int kBackToThisMember = 3;
inline constexpr int kClosedByForce = 99;

// Which commands the acting member gets: attack, magic, defend and back for
// everyone; the summoners also summon and eat, the dragon riders call their
// dragon (kind 11 only while the dragon is theirs).
void UpdateActorCommands();
// The command panel for the acting member, with its face at the top.
void OpenBattleCommandPanel();

// The buttons' handlers.
void QD1Click(int tag);  // both buttons of the fight-or-retreat panel
void QHClick();
void QJClick();
void QMClick();
void VAClick();
void BFCClick();
void QPClick();

// Puts the handlers on the main form's buttons. Runs once the form exists.
void WireBattlePanels();
