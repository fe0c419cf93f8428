// The main form's create handler: everything from the data file to the title.
#include "shell/startup.h"

#include "data/session_state.h"
#include "data/random.h"
#include "data/saves/save_slots.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/display/display_component.h"
#include "engine/display/display_component_state.h"
#include "engine/display/directx_probe.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/picture_load.h"
#include "engine/graphics/picture_state.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/ports.h"
#include "engine/input/input_state.h"
#include "engine/sound/music_state.h"
#include "engine/text/message_bar.h"
#include "engine/text/text_state.h"
#include "engine/timing/timing_state.h"
#include "platform/application.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/game_dir.h"
#include "platform/raster.h"
#include "platform/system_facts.h"
#include "scenario/record_store.h"
#include "scenario/state.h"
#include "shell/main_form.h"
#include "shell/exclusive_display.h"
#include "shell/first_run_settings.h"
#include "shell/message_boxes.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panels.h"
#include "shell/settings.h"
#include "shell/shell_state.h"

namespace {

// FormCreate only looks for this file's presence beside the game before it lets the title run.
constexpr const char* kMapFileName = "KORVEN3D.MAP";

const std::string& GameFilesMissingText() { return "ゲームファイルが足りません。\rインストールし直して下さい。"_sj; }

// Start-up steps 3 to 7: the data file, the settings and the first-run dialog.
void ReadSettings() {
  // The data file comes first because LoadWindowSettings reads its records, and the music format
  // found there decides whether the first-run dialog appears.
  if (!OpenDataFile()) {
    ShowGameMessageBox(GameFilesMissingText(), plat::MsgIcon::Error);
    throw ProgramHalt{0};  // the player was told; the program stops as it would at its end
  }
  ReadStartupSettings();
  LoadWindowSettings();
  // A format other than 0 means the game was started before; the .Ini file's format then overrides
  // the recorded one.
  if (Music.MusicFormat != 0) {
    Music.MusicFormat = Shell.FileMusicFormat;
  } else {
    RunFirstRunDialog();
  }
  // Carries the chosen format into the record, which the next start tests.
  SaveWindowSettings();
}

// An old display library under Windows 95 cannot give full screen.
void CheckFullScreenPossible() {
  if (Shell.DirectX != 1 || !NeedsDisplayProbe()) return;
  int version = 0;
  int platform = 0;
  ProbeDXVersion(version, platform);
  // The version is held in hexadecimal, 0x500 for 5.0. If the probe leaves it at 0, it counts as
  // too old.
  if (version >= 0x500) return;
  ShowGameMessageBox(
      "DirectXが無い、もしくはDirectXのバージョンが低い為、\rフル画面モードに設定する事が出来ません。(DirectX5以上が必要です)\r\rウィンドウモードで起動します。"_sj,
      plat::MsgIcon::Information);
  // Memory and file change together; FormCreate tests Shell.DirectX next and then takes the window
  // path.
  Shell.DirectX = 0;
  WriteDirectXSetting(0);
}

// A 256-colour desktop cannot show the game; the player may stop. False when stopped.
bool AcceptWindowDesktop(TForm1& form) {
  if (plat::Facts().PaletteDesktop()) {
    const int answer = MessageDlg(
        "現在２５６色モードで起動中です。\rこのゲームは２５６色に対応しておりません。\r\r色化けを起こす為、画面が正常に表示できません。\r\r２５６色を越える色数で起動して下さい！"_sj,
        plat::MsgIcon::Error, plat::mbYes | plat::mbIgnore);
    // Any answer but Ignore ends the program. QuitRequested is set along with Terminate because
    // the shell's own loops test that flag, and the false result makes FormCreate return before it
    // sets up the display.
    if (answer != plat::IDIGNORE) {
      form.MoveForm(-1000, -1000);
      Session.QuitRequested = 1;
      plat::App().Terminate();
      return false;
    }
    Shell.Caption = "翠の旅団記３ 256ColorMode"_sj;
    form.SetCaption(Shell.Caption);
  }
  const plat::ScreenSize screen = plat::Facts().Screen();
  if (screen.width == 640 && screen.height == 480) Shell.MaximizeButton = true;
  return true;
}

void SetUpDisplay(TForm1& form) {
  if (Shell.DirectX == 1) {
    // A refused full screen has already set DirectX to 0 in memory and in the file, so only the
    // window layout remains to be set.
    if (!EnterFullScreenMode()) EnterWindowMode();
  } else {
    EnterWindowMode();
  }
  CreateGameBitmaps();
}

// Start-up step 17: the window where it stood last, pulled back onto the screen.
void PlaceWindow(TForm1& form) {
  // Reads back the position that ReadSettings saved, and with it the other settings records, the
  // music format included.
  LoadWindowSettings();
  if (Session.QuitRequested == 1) return;
  const plat::ScreenSize screen = plat::Facts().Screen();
  ClampWindowPosition(Shell.WindowLeft, Shell.WindowTop, screen.width, screen.height, kWindowClientWidth,
                      kWindowClientHeight);
  form.MoveForm(Shell.WindowLeft, Shell.WindowTop);
  // Records the corrected position. While FormShown is false, SaveWindowSettings writes WindowLeft
  // and WindowTop as they stand here.
  SaveWindowSettings();
}

}  // namespace

// A display offering 16 and 24 bits but not 32 gets 16, the first match in the loop. One that
// offers none also gets 16, and AcquireExclusiveScreen then decides whether full screen is
// possible.
int ChooseFullScreenDepth(const std::function<bool(int depth)>& supported) {
  if (supported(32)) return 32;
  for (int depth : {16, 24, 32}) {
    if (supported(depth)) return depth;
  }
  return 16;
}

// On a 1024x768 screen with a 600x467 form, a stored 1200, 900 becomes 424, 301. The two axes are
// corrected separately.
void ClampWindowPosition(int& left, int& top, int screen_w, int screen_h, int form_w, int form_h) {
  if (top > screen_h) top = screen_h - form_h;
  if (left > screen_w) left = screen_w - form_w;
}

bool NeedsDisplayProbe() {
  const auto os = plat::Facts().OsVersion();
  // The platform test is needed because Windows NT 4.0 also reports 4.0; Windows 98 is 4.10 and
  // fails the minor test. An unknown system needs no probe.
  return os && os->platform_id == plat::kPlatformWin9x && os->major == 4 && os->minor == 0;
}

// Also runs when a story breaks off and the player returns to the title, so a value that a story
// changes and a new start relies on must be reset here. The overlay bitmap must exist by then.
void ApplyStartValues() {
  Game.SaveVersion = 0;
  Session.SpriteCut = 0;
  Session.FastMode = 0;
  Texts.QuitDialogState = 0;
  Texts.LabelNoPresent = 0;
  Scenario.ScenarioRunning = 0;
  Scenario.ReturnRecord = 0;
  Music.MusicDisabled = 0;
  Music.MusicStopped = 1;
  Gfx.TintOn = 0;
  Timing.ForceWaitOnce = 0;
  Pictures.PictureSet = 0;
  Game.SecondPartMode = 0;
  Game.DataOnlyLoad = 0;
  Game.ReserveMode = 0;
  Panels.PanelType = TPanelType::None;
  Shell.MaximizedWindow = 0;
  Shell.IntroState = 0;
  Shell.ScreenSwitching = 0;
  Session.FieldClickEnabled = 1;
  // Seeding from the clock gives each start a different random sequence.
  SeedRandom(plat::NowMs());
  plat::FillPixels(Gfx.OverlayLayer, 0, 0, Gfx.OverlayLayer.Width(), Gfx.OverlayLayer.Height(), 0);
  ApplyGameStartValues();
  Inputs.KeyTable = TKeyTable{};
}

// Runs start-up in a fixed order: settings, display, start values, control tables, title picture,
// window. The title loop is called from inside this handler, so it does not return until that loop
// ends. Each early return leaves QuitRequested set.
void TForm1::FormCreate() {
  // Stays 0 until the map file has been found, just before the title loop.
  Panels.ButtonFacesReady = 0;
  ParkPanels();
  ReadSettings();
  if (plat::App().Terminated()) {
    Session.QuitRequested = 1;
    return;
  }
  CheckFullScreenPossible();
  // Tested after CheckFullScreenPossible, which can turn a wish for full screen into 0.
  if (Shell.DirectX == 0 && !AcceptWindowDesktop(*this)) return;
  SetUpDisplay(*this);
  ApplyStartValues();
  InstallIdleHandler();
  BDL.SetBounds(999, 999, BDL.Width(), BDL.Height());
  // Must be set before DrawTitleScreen, which draws this text into the title picture.
  Texts.VersionText = "翠の旅団記３ ver 1.22"_sj;
  InitControlTables();
  plat::FillPixels(Gfx.FormFrame, 0, 0, Gfx.FormFrame.Width(), Gfx.FormFrame.Height(), 0);
  ScanSaveSlots();
  // Drawn into the back buffer before the form is shown, so the first FormPaint already has the
  // title to present.
  DrawTitleScreen();
  if (Gfx.FullScreen == 0) {
    PlaceWindow(*this);
    if (Session.QuitRequested == 1) return;
  }
  ShowMessageLine("");
  ShowForm();
  if (plat::FindFileNoCase(plat::GameDir(), kMapFileName)) {
    Panels.ButtonFacesReady = 1;
    RunTitleLoop();
  } else {
    MessageDlg(GameFilesMissingText(), plat::MsgIcon::Error, plat::kMsgOk);
    TerminateGame();
  }
}

void TForm1::FormPaint() {
  PresentBackBuffer();
  RepaintMessageBar();
}

void TForm1::ParkPanels() {
  for (plat::ctl::Control* c : std::initializer_list<plat::ctl::Control*>{
           &B3P, &B3U, &B3V, &B3W, &B3X, &B3Z, &B4A, &B4D, &B4E, &B4G, &B6A, &B8M, &B9N, &BEM, &BFJ, &BDL, &BAH,
           &A9, &B5H}) {
    // Only the top changes, so each control keeps its left edge and size while out of sight.
    c->SetTop(-9999);
  }
}

void TForm1::InitControlTables() {
  LoadPictureResource("BackH2.JPG");
  // The loaded picture sits in the shared WorkBitmap, which later loads overwrite, so it is copied
  // to its own bitmap at once.
  plat::Blit(Gfx.PanelBackdrop, 0, 0, Gfx.WorkBitmap.Width(), Gfx.WorkBitmap.Height(), Gfx.WorkBitmap, 0, 0,
             plat::SRCCOPY);
  // The continue cursor and the icons of the version and quit panels.
  const std::pair<plat::ctl::Image*, const char*> pictured[] = {
      {&B5H, "WaitCursor.bmp"}, {&Image1, "InfoIcon.bmp"}, {&Image2, "AskIcon.bmp"}};
  for (const auto& [image, file] : pictured) {
    plat::Bitmap picture;
    // When the file cannot be loaded, the control keeps the picture it had; transparency is set
    // either way.
    if (LoadResourceFile(file, picture)) image->SetPicture(picture);
    image->SetTransparent(true);
  }
  A4K.Hide();
  for (plat::ctl::Control* p : std::initializer_list<plat::ctl::Control*>{
           &B3P, &B3U, &B3V, &B3W, &B3X, &B3Z, &B4A, &B4D, &B4E, &B4G, &B6A, &B8M, &B9N, &BEM, &BFJ}) {
    p->Hide();
  }
  // These tables hold pointers to the form's own controls, so they are valid only while the form
  // lives. The order in each list fixes the index of each control.
  MemberButtons = {&WA0, &WA1, &WA2, &WA3, &WA4};
  MemberLabels = {&B4B0, &B4B1, &B4B2, &B4B3, &B4B4};
  HealLabels = {&BEU0, &BEU1, &BEU2, &BEU3, &BEU4};
  FightRetreatButtons = {&QD1, &QD2};
  EquipSlotButtons = {&B8S0, &B8S1, &B9U0, &B9U1};
  EquipTabs = {&B8N0, &B8N1, &B8N2, &B8N3, &B8N4};
  EquipItemLabels = {&B8R0, &B8R1};
  InfoShapes = {&BAA0, &BAA1, &BAA2};
  InfoLabels = {&B8V2, &BDP0, &BDP1, &BDP2};
  SynthesisLabels = {&Label63, &Label64};
  ChoiceButtons = {&BEP0, &BEP1, &BEP2, &BEP3, &BEP4, &BEP5};
}

bool EnterFullScreenMode() {
  int depth = 16;
  // Without the form or its display component nothing can be asked, and the depth stays 16.
  if (Form1 && Form1->DDDD1) {
    depth = ChooseFullScreenDepth([](int d) { return Form1->DDDD1->IsDisplayModeSupported(640, 480, d, 0); });
  }
  // The display is acquired before any layout changes, so a refusal leaves the window as it was.
  if (!AcquireExclusiveScreen(depth)) {
    Shell.DirectX = 0;
    WriteDirectXSetting(0);
    return false;
  }
  Shell.DirectX = 1;
  Shell.Borderless = true;
  SetScreenLayout(1);
  if (Form1) {
    Form1->SetBounds(0, 0, kFullScreenWidth, kFullScreenHeight);
    // The bar ends at 448 + 27 = 475, where the title's 5-pixel black strip begins and fills the
    // rest down to 480. Its 600 pixels leave 20 free on either side.
    Form1->A9.SetBounds(20, 448, 600, 27);
  }
  plat::CurrentBackend().SetFullScreen(true);
  return true;
}

// Leaves Shell.DirectX alone; callers that give up full screen change it themselves.
void EnterWindowMode() {
  Shell.Borderless = false;
  SetScreenLayout(0);
  if (Form1) {
    Form1->SetBounds(0, 0, kWindowClientWidth, kWindowClientHeight);
    // The bar sits directly under the 440-pixel-high game picture, with no margin at the left.
    Form1->A9.SetBounds(0, 440, 600, 27);
  }
  plat::CurrentBackend().SetFullScreen(false);
}
