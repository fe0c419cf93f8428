#pragma once
#include <span>
#include <vector>

// The summon list on panel B3X: the party's summons as Panels.SelectedMember
// may call them, each with its MP cost; the information box shows the
// summon's picture fitted over a grid. From the status screen it only
// informs (ListMode 10); in battle the action button chooses.

struct PictureSize {
  int width = 0;
  int height = 0;
  bool operator==(const PictureSize&) const = default;
};

// The summons a character of `kind` sees, in list order: the owned ones up
// to the first free entry, without the ones only kind 2 calls for others.
std::vector<int> ListedSummons(int kind, std::span<const int> owned);

// The size a picture is drawn at in a box: its own when it fits; otherwise
// the box's width (a picture wider than high) or height, the other side in
// proportion, to the nearest integer.
PictureSize FitPicture(PictureSize picture, PictureSize box);

// Shows the list for Panels.SelectedMember, opening the panel when it is
// hidden; the acting slot becomes the member, whose equipment lowers the costs.
void ShowSummonList();
// The information box of the selected line.
void ShowSummonInfo();

// The list's handlers while it lists summons: the selection changed and the
// action button (the member's MP must cover the cost).
void SummonListSelectionChanged();
void ChooseSummon();

// The status screen's "召喚": the character's summons, for information.
void ShowSummonsFromStatus();
// The battle's summon command: the list at its summon size, to choose from
// (in the battle's list mode, whatever list came before).
void ShowSummonListForBattle();
