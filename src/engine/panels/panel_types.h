#pragma once
#include <string>
#include <string_view>
#include <vector>

// The panel types: which panel each opens, the faces painted on its buttons
// and which of its controls are the default, the cancel and the focused one.

struct PanelTypeRow {
  int type;
  std::string_view panel;
};
// Types 10, 13, 17 and 19 are not used; the item list serves 16 and 18.
inline constexpr PanelTypeRow kPanelTypes[] = {
    {1, "B3P"},  {2, "B3U"},  {3, "B3V"},  {4, "B3W"},  {5, "B3X"},  {6, "B3Z"},  {7, "B4A"},  {8, "B4D"},
    {9, "B4E"},  {11, "B4G"}, {14, "B6A"}, {15, "B8M"}, {16, "B9N"}, {18, "B9N"}, {20, "BEM"}, {21, "BFJ"},
};
// The panel of a type; empty for a type no panel has.
std::string_view PanelOfType(int type);

struct ButtonCaption {
  std::string_view button;
  std::string caption;  // CP932
  bool tab_style = false;
};
// The faces of a panel's buttons in the order they are painted, as the game
// state stands now (list mode, the acting unit, the synthesis step...).
// Buttons whose face is not painted in the current state are left out.
std::vector<ButtonCaption> PanelCaptions(std::string_view panel);

// Control names; empty where the type has no such role.
struct PanelRoles {
  std::string_view default_button;
  std::string_view cancel_button;
  std::string_view focus;
};
PanelRoles RolesOfType(int type);

// The button painted highlighted while a panel of the type opens (the
// default one, before it has the focus); empty for none.
std::string_view OpeningHighlightOf(int type);

// The decide button of the battle screen; it stands on the form itself (not on
// a panel) and is always painted highlighted, with "決定".
inline constexpr std::string_view kDecideButton = "BAH";
