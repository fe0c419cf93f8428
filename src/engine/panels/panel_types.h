#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/panels/form_controls.h"

// The panel types: which panel each opens, how it opens, the faces painted on
// its buttons and which of its controls are the default, the cancel and the
// focused one. The numbers are the ones the script and the saves carry.
enum class TPanelType : int {
  None = 0,
  Title = 1,
  SlotList = 2,  // save and load
  CampMenu = 3,
  System = 4,
  MagicList = 5,  // magic, the magic shop, summons
  Status = 6,
  Party = 7,  // healing and battle order
  FightRetreat = 8,
  BattleCommands = 9,
  MessageWindow = 11,
  Version = 14,
  Equipment = 15,
  ItemPick = 16,  // the item list for choosing
  ItemView = 18,  // the same list for viewing
  Choice = 20,
  PageViewer = 21,
};

struct ButtonCaption {
  FormRef button;
  std::string caption;  // CP932
  bool tab_style = false;
};
using ButtonCaptions = std::vector<ButtonCaption>;

// The controls of the roles; empty where the type has no such role.
struct PanelRoles {
  FormRef default_button;
  FormRef cancel_button;
  FormRef focus;
  // The button painted highlighted while the panel opens (before anything has the focus).
  FormRef opening_highlight;
};

enum class PanelOpening {
  AtOnce,       // OpenPanel paints and shows it
  ByCaller,     // its caller fills it, then calls ShowPanel
  FromBackdrop  // shown at once over the cached message-window backdrop
};

struct PanelTypeRow {
  TPanelType type;
  FormRef panel;
  PanelOpening opening;
  bool keeps_last_panel;  // opening it leaves LastPanel to the panel opened before
  bool repaints_form;     // the form is invalidated once the roles are set
  // The faces of its buttons in the order they are painted, as the game state
  // stands now (list mode, the acting unit, the synthesis step...). Buttons
  // whose face is not painted in the current state are left out.
  ButtonCaptions (*captions)();
  PanelRoles roles;
  // Roles that follow the game state; when set, they stand instead of `roles`.
  PanelRoles (*live_roles)();
};

// The type's row; null for a type no panel has (10, 13, 17, 19 and unknown numbers).
const PanelTypeRow* PanelTypeRowOf(TPanelType type);
// Every row, in type order; the item list serves two types.
std::span<const PanelTypeRow> PanelTypeRows();

// The panel of a type; empty for a type no panel has.
FormRef PanelOfType(TPanelType type);
// The faces of the panel's buttons (of the first type it serves); none for a
// control that is no panel.
ButtonCaptions PanelCaptions(FormRef panel);
// The roles as the game state stands now; all empty for a type no panel has.
PanelRoles RolesOfType(TPanelType type);
// The button painted highlighted while a panel of the type opens; empty for none.
FormRef OpeningHighlightOf(TPanelType type);

// The decide button of the battle screen; it stands on the form itself (not on
// a panel) and is always painted highlighted, with "決定".
inline constexpr auto kDecideButton = fc::BAH;
