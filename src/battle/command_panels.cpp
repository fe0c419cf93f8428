/*
 * Turns button presses on the two battle panels into a command for the acting slot and a result
 * for the round loop. WireBattlePanels hooks the handlers up once; for a turn, UpdateActorCommands
 * chooses the visible buttons by the member's kind and OpenBattleCommandPanel clears the old
 * command and shows the panel. Attack, defend, eat and dragon commands post their result at once,
 * while magic and summon only record the command and hand over to a list.
 */
#include "battle/command_panels.h"

#include <functional>
#include <string>

#include "battle/actions.h"
#include "battle/ports.h"
#include "battle/screen/units.h"
#include "battle/state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/sprites.h"
#include "engine/panels/form_controls.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panels.h"
#include "engine/text/message_bar.h"
#include "platform/input_state.h"

namespace {

constexpr int kBackspace = 8;

// A slot outside the unit table gives kind 0, which gets no special buttons.
int ActorKind() {
  const int slot = Game.ActingSlot;
  return slot >= 0 && slot < kUnitSlotCount ? Game.Units[size_t(slot)].SlotKind : 0;
}

bool IsSummoner(int kind) { return kind == 2 || kind == 23 || kind == 60 || kind == 79; }

void SetVisible(FormRef ref, bool visible) {
  if (plat::ctl::Control* c = FormControl(ref)) c->SetVisible(visible);
}

// The command and a zero parameter are stored before the result is posted, so the waiting loop
// finds both in place and no parameter of an earlier dragon command lingers. A bad slot posts
// nothing.
void Choose(TBattleCommand command) {
  const int slot = Game.ActingSlot;
  if (slot < 0 || slot >= kBattleSlotCount) return;
  Battle.BattleCommand[size_t(slot)] = int(command);
  Battle.BattleParam[size_t(slot)] = 0;
  Session.MenuResult = kCommandChosen;
}

// The dragon of each rider: kind 10, 11 and 9.
int DragonOf(int kind) {
  switch (kind) {
    case 10: return 1;
    case 11: return 2;
    case 9: return 3;
    default: return 0;
  }
}

// The list takes over from the command panel; its own buttons post the
// result the round loop waits for. Until the list can be shown the command
// panel stays.
void OpenListFor(TBattleCommand command, const std::function<void()>& shown_by) {
  const int slot = Game.ActingSlot;
  if (!shown_by || slot < 0 || slot >= kBattleSlotCount) return;
  Battle.BattleCommand[size_t(slot)] = int(command);
  if (plat::ctl::Control* panel = FormControl(fc::B4E)) ClosePanel(*panel);
  // The member is set before shown_by runs, so it is already in place when the list opens.
  Panels.SelectedMember = slot;
  shown_by();
}


}  // namespace

void UpdateActorCommands() {
  for (FormRef ref : {FormRef(fc::QH), FormRef(fc::QJ), FormRef(fc::QM), FormRef(fc::QP)}) SetVisible(ref, true);
  SetVisible(fc::VA, false);
  SetVisible(fc::BFC, false);
  const int kind = ActorKind();
  if (IsSummoner(kind)) {
    SetVisible(fc::VA, true);
    SetVisible(fc::BFC, true);
  } else if (kind == 9 || (kind == 11 && Game.ScenarioVars[sv::DragonMode] == 1)) {
    SetVisible(fc::VA, true);
  }
}

void OpenBattleCommandPanel() {
  constexpr int kFace = 40;
  const int slot = Game.ActingSlot;
  if (slot >= 0 && slot < kBattleSlotCount) Battle.BattleCommand[size_t(slot)] = 0;
  Panels.CurrentPanel = FormControl(fc::B4E);
  OpenPanel(TPanelType::BattleCommands);
  // The face is optional: when its picture does not load, the panel is still shown without it.
  if (slot >= 0 && slot < kUnitSlotCount && LoadPicture(UnitPictureName("P", slot))) {
    DrawTransparent(Gfx.BackBuffer, 20, 4, kFace, kFace, Gfx.WorkBitmap, 0, 0);
  }
  ShowPanel(TPanelType::BattleCommands);
}

void QD1Click(int tag) {
  // A tag of 1 gives kChoseFight (2) and a tag of 2 gives kChoseRetreat (3); holding Backspace
  // turns either button into a retreat.
  Session.MenuResult = tag + 1;
  if (plat::KeyHeld(kBackspace)) Session.MenuResult = kChoseRetreat;
}

void QHClick() { Choose(TBattleCommand::Attack); }
void QMClick() { Choose(TBattleCommand::Defend); }
void BFCClick() { Choose(TBattleCommand::Eat); }
void QPClick() { Session.MenuResult = kBackToPreviousMember; }
void QJClick() { OpenListFor(TBattleCommand::Magic, BattlePort.ShowMagicList); }


void VAClick() {
  const int slot = Game.ActingSlot;
  const int kind = ActorKind();
  if (IsSummoner(kind)) {
    OpenListFor(TBattleCommand::Summon, BattlePort.ShowSummonList);
    return;
  }
  if (slot < 0 || slot >= kBattleSlotCount) return;
  if (kind == 9) {
    // The price is only checked here, not paid. With 5 MP and a cost of 8 the message appears and
    // no result is posted, so the member can still choose something else.
    const int cost = slot < int(Panels.MemberSpellLevel.size()) ? Panels.MemberSpellLevel[size_t(slot)] : 0;
    if (Game.Units[size_t(slot)].SlotMP < cost) {
      ShowMessageLine("召喚にはMP"_sj + std::to_string(cost) + "ポイント必要です。"_sj);
      return;
    }
  }
  Battle.BattleCommand[size_t(slot)] = int(TBattleCommand::DragonCommand);
  Battle.BattleParam[size_t(slot)] = DragonOf(kind);
  Session.MenuResult = kCommandChosen;
}

void WireBattlePanels() {
  using plat::ctl::Control;
  auto on = [](FormRef ref, auto handler) {
    if (Control* c = FormControl(ref)) c->OnClick = handler;
  };
  on(fc::QD1, [](Control& c) { QD1Click(c.Tag()); });
  on(fc::QD2, [](Control& c) { QD1Click(c.Tag()); });
  on(fc::QH, [](Control&) { QHClick(); });
  on(fc::QJ, [](Control&) { QJClick(); });
  on(fc::QM, [](Control&) { QMClick(); });
  on(fc::VA, [](Control&) { VAClick(); });
  on(fc::BFC, [](Control&) { BFCClick(); });
  on(fc::QP, [](Control&) { QPClick(); });
}
