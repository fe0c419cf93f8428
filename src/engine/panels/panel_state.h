#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/panels/panel_types.h"
#include "platform/bitmap.h"

namespace plat::ctl {
class Control;
}

inline constexpr int kChoiceOptionSlots = 6;
inline constexpr int kListRows = 1000;  // rows of the item list's script view

// The panel framework, the choice dialog, the message window and the
// continue-cursor waits. Controls are the main form's, found by name.
struct PanelState {
  TPanelType PanelType = TPanelType::None;
  // The panel being opened or shown; callers set it before OpenPanel.
  plat::ctl::Control* CurrentPanel = nullptr;
  // The panel opened before the camp menu (every OpenPanel but type 3 sets it).
  plat::ctl::Control* LastPanel = nullptr;
  // 0 plain, 1 focus change, 4 opening, 5 after opening, 6 a hidden button onto the form.
  int CaptionDrawMode = 0;
  // 1 while OpenPanel or ShowPanel paints: focus and mouse handlers stay out.
  int PanelOpening = 0;
  plat::ctl::Control* FocusedButton = nullptr;
  // 0 during start-up; from the title loop on 1, and only then are faces painted.
  int ButtonFacesReady = 0;
  // The equipment panel's button that takes the focus and the default face.
  plat::ctl::Control* EquipFocusButton = nullptr;
  // 1 while the dragon cost hint is on the message bar.
  int DragonCostShown = 0;

  // Screen state the caption painter reads; the list, party and item screens
  // write it.
  int ListMode = 0;
  int SelectedMember = 0;
  int SynthStep = 0;  // 1 choosing the first ingredient, 2 the second
  int OrderDone = 0;  // 1 once a battle order is complete: the party panel's back button reads "完了"
  // The party slot the member list fills next (1..4; the battle's attack order starts it at 0 or 1).
  int OrganiseSlot = 0;
  // The script's item view (list mode 9): per row the item, its plus level,
  // its holder's unit slot and which of his two items it is (1 or 2); the
  // confirmed row.
  std::array<int, kListRows> ListItemId{};
  std::array<int, kListRows> ListItemPlus{};
  std::array<int, kListRows> ListItemHolder{};
  std::array<int, kListRows> ListItemSource{};
  int ChosenListRow = 0;
  // The level each party member casts at (the magic list sets it; the dragon
  // hint stores its cost here).
  std::array<int, 5> MemberSpellLevel{};
  // The magic and summon list: 1 while it lists summons; the spell id or
  // summon row acted on; the level chosen for the selected spell (cast,
  // enhance or buy).
  int MagicListSummons = 0;
  int ListRow = 0;
  int MagicShopPickLevel = 0;
  // The magic shop's tables by spell id 1..14 (index 0 unused): the level
  // offered (0 none), the buyer's learned level x the price unit, and the
  // price of the offered level. They keep their values until the next shop.
  std::array<int, 15> MagicShopLevel{};
  std::array<int, 15> MagicShopDiscount{};
  std::array<int, 15> MagicShopAux{};
  int MagicShopPriceUnit = 0;

  // The choice dialog: the option texts (CP932, empty = none) and the option
  // the cancel key chooses (-1 none).
  std::array<std::string, kChoiceOptionSlots> ChoiceOptions{};
  int ChoiceCancelIndex = -1;

  // 1: the next WaitConfirm first waits for the right mouse button to be let go.
  int WaitRightRelease = 0;

  // The message window's backdrop, the text area's size. It is kept here and
  // nowhere else, so that saving the screen for a scene cannot overwrite it.
  plat::Bitmap MessageWindowBackdrop;
};

extern PanelState Panels;

void ResetPanelState();
