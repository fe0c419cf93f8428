// The run-time switch between the window and full screen, and the two setting dialogs.
#include "shell/screen_mode.h"

#include "battle/screen/status_bar.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/sound/music.h"
#include "engine/sound/music_state.h"
#include "engine/text/message_bar.h"
#include "engine/text/text_draw.h"
#include "engine/text/window_box.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "platform/raster.h"
#include "platform/system_facts.h"
#include "platform/scope_guard.h"
#include "shell/exclusive_display.h"
#include "shell/main_form.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/choice_dialog.h"
#include "engine/panels/panels.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "shell/startup.h"

namespace {

// Pixels by which PutAway moves B5H up and the panel left; BringBack must add the same amount on
// the same axis.
constexpr int kShift = 1000;

// What the switch moves out of sight and brings back at the new origin.
struct SwitchState {
  plat::Bitmap picture;
  plat::ctl::Control* focused = nullptr;
  plat::ctl::Control* panel = nullptr;
  bool decide_button_hidden = false;
  // The origin before the switch; BringBack subtracts it from the new one to get the distance the
  // controls move.
  int old_x = 0;
  int old_y = 0;
};

void PutAway(TForm1& form, SwitchState& s) {
  s.old_x = Gfx.ScreenOriginX;
  s.old_y = Gfx.ScreenOriginY;
  s.picture.Resize(kScreenWidth, kScreenHeight);
  // Copied before any control is moved or hidden and while the origin is still the old one.
  plat::Blit(s.picture, 0, 0, kScreenWidth, kScreenHeight, form.Composite(), s.old_x, s.old_y, plat::SRCCOPY);
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, s.picture, 0, 0, plat::SRCCOPY);
  // Read before FocusControl(nullptr) clears it, so that BringBack can return the focus.
  s.focused = form.ActiveControl();
  form.B5H.SetTop(form.B5H.Top() - kShift);
  form.FocusControl(nullptr);
  PumpMessages();
  s.panel = Panels.CurrentPanel;
  if (s.panel) s.panel->SetLeft(s.panel->Left() - kShift);
  if (form.BAH.Visible()) {
    form.BAH.Hide();
    // Recorded only when BAH was visible, so BringBack does not show a button that was hidden
    // before the switch.
    s.decide_button_hidden = true;
  }
  form.HideForm();
}

void BringBack(TForm1& form, const SwitchState& s) {
  // The saved picture replaces whatever the mode change left in BackBuffer.
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, s.picture, 0, 0, plat::SRCCOPY);
  form.ShowForm();
  // With the origin going from (8, 30) to (80, 60), dx is 72 and dy is 30. A panel at left 8 was
  // moved to -992 and comes back at -992 + 1000 + 72 = 80, the new origin.
  const int dx = Gfx.ScreenOriginX - s.old_x;
  const int dy = Gfx.ScreenOriginY - s.old_y;
  if (s.decide_button_hidden) {
    form.BAH.SetBounds(form.BAH.Left() + dx, form.BAH.Top() + dy, form.BAH.Width(), form.BAH.Height());
    form.BAH.Show();
  }
  if (s.panel) s.panel->SetBounds(s.panel->Left() + kShift + dx, s.panel->Top() + dy, s.panel->Width(), s.panel->Height());
  form.B5H.SetBounds(form.B5H.Left() + dx, form.B5H.Top() + kShift + dy, form.B5H.Width(), form.B5H.Height());
  PresentBackBuffer();
  // The focus returns last, when the form is shown and the controls are back in place.
  if (s.focused) form.FocusControl(s.focused);
}

// Back into the window at its stored place; false while the program closes.
bool ReturnToWindow(TForm1& form) {
  ReleaseExclusiveScreen();
  EnterWindowMode();
  // Quitting can be requested during the mode change or the loading; the form is then left as it
  // is, and SetScreenMode skips BringBack.
  if (Session.QuitRequested == 1) return false;
  LoadWindowSettings();
  if (Session.QuitRequested == 1) return false;
  const plat::ScreenSize screen = plat::Facts().Screen();
  // The stored place may not fit the present screen, so it is clamped before the form moves there
  // and the result is saved.
  ClampWindowPosition(Shell.WindowLeft, Shell.WindowTop, screen.width, screen.height, kWindowClientWidth,
                      kWindowClientHeight);
  form.MoveForm(Shell.WindowLeft, Shell.WindowTop);
  SaveWindowSettings();
  return true;
}

// The notice under a dialog, in the back buffer's font at 15 pixels.
class NoticeFont {
 public:
  NoticeFont() : height_(Gfx.BackBuffer.canvas.FontHeight) {
    Gfx.BackBuffer.canvas.FontName = "ＭＳ ゴシック"_sj;
    Gfx.BackBuffer.canvas.FontHeight = 15;
    Gfx.BackBuffer.canvas.FontColor = plat::kWhiteColor;
    Gfx.BackBuffer.canvas.FontStyle = plat::kFontBold;
  }
  // Only the height is put back; font name, colour and style stay as set. The dialogs close their
  // block before AskChoice, so the height is restored by then.
  ~NoticeFont() { Gfx.BackBuffer.canvas.FontHeight = height_; }

 private:
  int height_;
};

const std::string& MusicFormatNotice(int format) {
  switch (format) {
    case MusicGS: return "現在 [ＧＳ音源用ファイル] に設定しています。"_sj;
    case MusicXG: return "現在 [ＸＧ音源用ファイル] に設定しています。"_sj;
    case MusicGM: return "現在 [ＧＭ音源用ファイル] に設定しています。"_sj;
    case MusicMp3: return "現在 [ＭＰ３音源用ファイル] に設定しています。"_sj;
    default: return "現在 [音楽演奏をしない] になっています。"_sj;
  }
}

// Depends on the enum order: a playing format added outside this range would be treated as silent.
bool PlaysMusic(int format) { return format >= MusicGS && format <= MusicMp3; }

// The music of the old format stops before the new one starts.
void StopOldMusic(int old_format) {
  // Runs while Music.MusicFormat still holds the old format, since the caller assigns the new one
  // afterwards.
  if (PlaysMusic(old_format)) {
    Game.ScenarioVars[sv::MusicOn] = 1;
    PlayMusic(0);
    return;
  }
  if (old_format != MusicNone) return;
  Game.ScenarioVars[sv::MusicOn] = 0;
  A10().SetEnabled(false);
  if (Music.MusicStopped == 1) return;
  if (Music.AudioMode == kAudioMci) {
    MciSend("stop midifile ");
    // Closing the device releases the alias midifile, so that a later open can use it again.
    MciSend("close midifile");
  } else if (Music.AudioMode == kAudioStream) {
    Music.MidiStream.reset();
  }
  Music.MusicStopped = 1;
}

void ChangeMusicFromSystemPanel(int old_format, int new_format) {
  // The box spans y 290 to 380 and so covers the notice that MusicSettingDialog draws at 340 to
  // 377 when SettingsOrigin is 2.
  plat::Blit(Gfx.BackBuffer, 20, 290, 560, 90, Gfx.FieldFrame, 20, 290, plat::SRCCOPY);
  DrawPartyStatusBar();
  PresentBackBuffer();
  // With the same format the screen has been repaired and the music plays on without a restart.
  if (new_format == old_format) return;
  ShowMessageLine("設定の変更中・・"_sj);
  PumpMessages();
  StopOldMusic(old_format);
  Music.MusicFormat = new_format;
  PumpMessages();
  WriteMidiFileSetting(new_format);
  if (PlaysMusic(new_format)) {
    Game.ScenarioVars[sv::MusicOn] = 1;
    PlayMusic(Game.ScenarioVars[sv::FieldMusic]);
  }
}

}  // namespace

bool SetScreenMode(bool full) {
  TForm1& form = *Form1;
  // Stays 1 through the message pumping of the whole switch, and is restored on every return.
  plat::RestoreOnExit<int> switching(Shell.ScreenSwitching, 1);
  SwitchState s;
  PutAway(form, s);
  bool got_full = false;
  if (full) {
    // Stored before the form moves to (0, 0), so that ReturnToWindow can load the window's
    // settings later.
    SaveWindowSettings();
    form.MoveForm(0, 0);
    got_full = EnterFullScreenMode();
    // A refused full screen falls back to the window; BringBack still runs and the function
    // returns false.
    if (!got_full) EnterWindowMode();
    plat::FillPixels(Gfx.FormFrame, 0, 0, Gfx.FormFrame.Width(), Gfx.FormFrame.Height(), 0);
  } else if (!ReturnToWindow(form)) {
    return true;
  }
  BringBack(form, s);
  // Writes the mode that Gfx reports after the switch, not the one asked for.
  WriteDirectXSetting(Gfx.FullScreen);
  return !full || got_full;
}

void ScreenSettingDialog() {
  const int current = ReadDirectXSetting();
  // A full copy taken before the notice is drawn; the end of the function puts it back, which also
  // removes the notice.
  plat::Bitmap saved = Gfx.BackBuffer;
  const int y = Shell.SettingsOrigin == 0 ? 320 : 280;
  {
    NoticeFont font;
    DrawNoticeWindow(20, y, 560, 96, 0);
    DrawOutlinedText(35, y + 10, current == 1 ? "今の画面設定は [フル画面モード] になっています。"_sj
                                             : "今の画面設定は [ウィンドウモード] になっています。"_sj);
    DrawOutlinedText(35, y + 36, "フル画面モードは大きい画面でプレイしたい方にお勧めします。"_sj);
    DrawOutlinedText(35, y + 52, "なお、フル画面は環境によっては画面比率がおかしくなります。"_sj);
    DrawOutlinedText(35, y + 68, "その場合はウィンドウモードでプレイして下さい。"_sj);
  }
  PresentBackBuffer();
  const int answer =
      AskChoice(" ゲーム画面の設定を選んで下さい"_sj, {"ウィンドウモード"_sj, "フル画面モード"_sj, "変更しない"_sj});
  if (Session.QuitRequested == 1) return;
  // The answers use the numbers of the stored setting, 0 for the window and 1 for full screen, so
  // picking the current mode does nothing. "変更しない" is 2, differs from both, and only clears the
  // message line.
  if (answer != current) {
    if (answer == 0) {
      SetScreenMode(false);
      ShowMessageLine("ウィンドウモードに設定しました。"_sj);
    } else if (answer == 1) {
      ShowMessageLine(SetScreenMode(true) ? "フル画面モードに設定しました。"_sj : "");
    } else {
      ShowMessageLine("");
    }
  }
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, saved, 0, 0, plat::SRCCOPY);
  PresentBackBuffer();
}

void MusicSettingDialog() {
  const int y = Shell.SettingsOrigin == 2 ? 340 : 390;
  {
    NoticeFont font;
    DrawNoticeWindow(20, y, 560, 37, 0);
    DrawOutlinedText(35, y + 10, MusicFormatNotice(Music.MusicFormat));
  }
  PresentBackBuffer();
  const int answer = AskChoice(" 音楽設定を選んで下さい"_sj, {"MP3音源用ファイルを演奏する"_sj, "GS音源用ファイルを演奏する"_sj,
                                                          "XG音源用ファイルを演奏する"_sj, "GM音源用ファイルを演奏する"_sj,
                                                          "音楽演奏をしない"_sj, "変更しない"_sj});
  if (Session.QuitRequested == 1) return;
  // In the order of the options: answer 1 gives MusicGS, answer 4 MusicNone. Answer 5 and anything
  // out of range keep the old format.
  constexpr int kFormats[] = {MusicMp3, MusicGS, MusicXG, MusicGM, MusicNone};
  const int old_format = Music.MusicFormat;
  const int new_format = answer >= 0 && answer < 5 ? kFormats[answer] : old_format;
  // From the title screen the choice is only stored and written; stopping and starting music is
  // left to the other path.
  if (Shell.SettingsOrigin == 0) {
    Music.MusicFormat = new_format;
    WriteMidiFileSetting(new_format);
    return;
  }
  ChangeMusicFromSystemPanel(old_format, new_format);
}

void TForm1::BtnScreenChangeClick() {
  // Must be set before the dialogs run: 0 selects their notice position and keeps
  // MusicSettingDialog from changing the music being played.
  Shell.SettingsOrigin = 0;
  ClosePanel(B3P);
  ShowMessageLine("");
  LoadPictureResource("QEN86.jpg");
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.WorkBitmap, 0, 0, plat::SRCCOPY);
  const int answer = AskChoice("", {"画面切替をする"_sj, "音楽設定をする"_sj, "戻る"_sj});
  if (answer == 0) ScreenSettingDialog();
  if (answer == 1) MusicSettingDialog();
  // On quitting, the title is neither redrawn nor its panel reopened.
  if (Session.QuitRequested == 1) return;
  DrawTitleScreen();
  Panels.CurrentPanel = &B3P;
  OpenPanel(TPanelType::Title);
  PresentBackBuffer();
}
