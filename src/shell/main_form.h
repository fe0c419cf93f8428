// The main form, TForm1.
#pragma once
#include <array>
#include <memory>
#include <string_view>

#include "engine/panels/form_controls.h"
#include "platform/controls/form.h"
#include "shell/form_controls.h"

class TDDDD;
class Form1DisplayHost;

// The main form. Its controls are the members the table declares, each
// named as in the table and found by that name (FindComponent, Find<T>).
// Its handlers keep the game's names and live in the files of their screens:
// start-up and the title (startup.cpp, title.cpp), shut-down (shutdown.cpp),
// the mouse (mouse_input.cpp), the window modes (window_modes.cpp), the
// screen and music settings (screen_mode.cpp) and the camp menu's screens
// (menus/).
class TForm1 : public plat::ctl::Form {
 public:
  TForm1();
  ~TForm1() override;

  // The form itself, as the table's parent "Self".
  plat::ctl::Control& Self = *this;

#define K3_CONTROL(name, kind, parent, l, t, w, h, caption, tag, font) ControlType<ControlKind::kind> name{#name};
#define K3_TIMER(name, interval, enabled) plat::ctl::Timer name{#name};
#include "engine/panels/form_controls.def"
#undef K3_CONTROL
#undef K3_TIMER

  // --- the lists that screens index by member or slot (InitControlTables) ---
  std::array<TZtTransBtn*, 5> MemberButtons{};
  std::array<plat::ctl::Label*, 5> MemberLabels{};
  std::array<plat::ctl::Label*, 5> HealLabels{};
  std::array<TZtTransBtn*, 2> FightRetreatButtons{};
  std::array<TZtTransBtn*, 4> EquipSlotButtons{};
  std::array<TZtTransBtn*, 5> EquipTabs{};
  std::array<plat::ctl::Label*, 2> EquipItemLabels{};
  std::array<plat::ctl::Shape*, 3> InfoShapes{};
  std::array<plat::ctl::Label*, 4> InfoLabels{};
  std::array<plat::ctl::Label*, 2> SynthesisLabels{};
  std::array<TZtTransBtn*, 6> ChoiceButtons{};

  // The display component, while the program runs (CreateDisplayComponent).
  TDDDD* DDDD1 = nullptr;
  void CreateDisplayComponent();
  void ReleaseDisplayComponent();
  // The create event, through the display component when there is one.
  void Create();

  // --- start-up and the title ---
  void FormCreate();
  void FormPaint();
  void ParkPanels();
  void InitControlTables();
  void DrawTitleScreen();
  void RunTitleLoop();
  // The story abandoned (a lost battle whose save does not read): the title
  // again with a fresh game, and its loop.
  void BackToTitle();
  void Command2Click();
  void Command3Click();
  void B5ZClick();
  void B6DClick();
  void BtnScreenChangeClick();

  // --- shut-down ---
  void FormClose(plat::ctl::CloseAction& action);
  void Button1Click();
  void Button2Click();
  void BERClick();
  void FormDestroy();

  // --- mouse and keys ---
  void FormMouseDown(plat::MouseButton button, uint32_t shift, int x, int y);
  void FormMouseUp(plat::MouseButton button, uint32_t shift, int x, int y);
  void FormMouseMove(uint32_t shift, int x, int y);
  void A2MTimer();
  void B4GtoMouseMouseDown();
  void B5HMouseDown();
  void BAHClick();  // the world map's decide button
  void FormKeyDown(int vk, uint32_t shift);
  void FormKeyUp(int vk, uint32_t shift);

  // --- keyboard and joystick navigation (idle_navigation.cpp, menu_navigation.cpp) ---
  // The application's idle event: polls and acts for whoever owns the input.
  void ApplicationIdle(bool& done);
  void InstallIdleHandler();
  // A key for the focused control: 1 when it became an input flag (the
  // control does not see it), 0 for other keys.
  int CMChildKey(int vk);
  void FocusButtonByName(FormRef control);
  void FocusOptionByName(FormRef control);
  void ClickByName(FormRef control);
  void ToggleOptionByName(FormRef control);
  void PollMouseOnLabels();
  void ListEnter(plat::ctl::Control& sender);
  void ListExit(plat::ctl::Control& sender);
  void NBtnEnter(plat::ctl::Control& sender);
  void NBtnExit(plat::ctl::Control& sender);
  void OptionEnter(plat::ctl::Control& sender);
  void OptionExit(plat::ctl::Control& sender);
  // The menu sub-cases of the idle event; the first two tell whether they took the pass.
  bool MenuListKeys();
  bool MenuOptionKeys();
  void MenuButtonKeys();

  // --- the camp menu's buttons and the save/load list's (menus/) ---
  void Command1Click();
  void A4PClick();
  void A9NClick();
  void A8W_DblClick();
  void V1Click();
  // The status screen (menus/status_screen.cpp).
  void JCClick();
  void Command5Click();
  void BFVClick();
  void Command9Click();
  // The equipment screen and its bag list (menus/equipment_screen.cpp, menus/equipment_list.cpp).
  void B8LClick();
  void B8NClick(plat::ctl::Control& tab);      // B8N0..B8N4, the member is the tab's Tag
  void B8SClick(plat::ctl::Control& button);   // "変更" B8S0, B8S1, the slot is the Tag
  void B9UClick(plat::ctl::Control& button);   // "外す" B9U0, B9U1
  void B8UClick();
  // The item panel, every use of it (menus/item_panel.cpp, item_members.cpp).
  void BDQClick();
  void A4KClick();
  void B8TClick();
  void B8TDblClick();
  void B8TMouseDown();
  void B9PClick();
  void B9QClick();
  // The party panel (menus/party_screen.cpp); WA0Click serves every member button.
  void JAClick();
  void JDClick();
  void WCClick();
  void WA0Click(int member);
  void B4CClick();
  // The system options panel (menus/system_panel.cpp).
  void JEClick();
  void Command6Click();
  void SettingsButtonClick(int origin);  // "画面設定" (1) and "音楽設定" (2)
  void OptionClick(plat::ctl::Control& box);
  void OptionLabelEnter(plat::ctl::Control& box);
  void OptionLabelExit(plat::ctl::Control& box);
  void A1BChange();

  // --- window modes ---
  static constexpr int SC_MINIMIZE = 0xF020;
  static constexpr int SC_MAXIMIZE = 0xF030;
  static constexpr int SC_DEFAULT = 0xF160;
  // Returns the message's result (0 for the commands the form handles itself).
  int WMSysCommand(int command);
  int WMEraseBkgnd();
  void DDDD1Restore();
  void ApplicationDeactivate();
  void OnWindowMessage(const plat::Event& e);

  // The window on the desktop: shown, hidden, moved (the backend follows).
  void ShowForm();
  void HideForm();
  void MoveForm(int left, int top);

 private:
  void Place(plat::ctl::Control& control, plat::ctl::Control& parent, const FormControlRow& row);
  void SetDesignStates();
  void WireEvents();
  void WireNavigationEvents();
  void WireMenuEvents();
  void WireItemPanelEvents();
  void WirePartyScreenEvents();
  void WireSystemPanelEvents();
  bool idle_installed_ = false;

  std::unique_ptr<Form1DisplayHost> display_host_;
  std::unique_ptr<TDDDD> display_;
};

// The application's main form while the program runs (null before and after).
extern TForm1* Form1;
