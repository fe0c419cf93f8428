#include "scenario/commands/register_all.h"

#include "scenario/commands/dialogue.h"
#include "scenario/commands/field_pictures.h"
#include "scenario/commands/shared_arguments.h"
#include "scenario/commands/party_items.h"
#include "scenario/commands/party_view.h"

// A family that lands adds its registration call here, one line each. The list
// is called explicitly: registration through static initialisers would be
// dropped by the linker from a static library.
void RegisterScenarioCommands() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterFlowCommands();
  RegisterChoiceMoneyCommands();
  RegisterLastSelectionCommands();
  RegisterMapLoadCommands();
  RegisterSavePointCommands();
  RegisterPartyViewCommands();
  RegisterPartyItemCommands();
  RegisterDialogueCommands();
  RegisterFieldPictureCommands();
}
