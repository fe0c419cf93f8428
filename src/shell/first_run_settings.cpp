// The first-run settings dialog, TForm2.
#include "shell/first_run_settings.h"

#include <iterator>

#include "data/text.h"
#include "engine/sound/music_state.h"
#include "platform/controls/draw3d.h"
#include "platform/controls/surface.h"
#include "shell/settings.h"
#include "shell/shell_state.h"

namespace {

// Indexed by the item number of RadioGroup2, so its order must match the captions set in the
// constructor: item 1 is GS, item 4 is no music.
constexpr int kFormats[] = {MusicMp3, MusicGS, MusicXG, MusicGM, MusicNone};

// The text is kept as UTF-8 and goes through ToGameText when the label is made; left and top count
// from the client area, inside the frame and title.
struct LabelRow {
  const char* utf8;
  int left, top;
  bool bold;
};
// The explanations: the dialog's purpose at the bottom, the notes on the
// display and the music on the right.
constexpr LabelRow kLabelRows[] = {
    {"このメニューは翠の旅団記３の初めての起動時に表示されます。", 8, 240, false},
    {"ゲーム中でもシステムコマンドにて設定を変更する事が出来ます。", 8, 256, false},
    {"タイトル画面でも変更出来ます。", 8, 272, false},
    {"フル画面モードについて", 248, 12, true},
    {"大画面でプレイしたい方にお勧めです。", 248, 32, false},
    {"環境によっては画面比率がおかしくなる", 248, 48, false},
    {"事があります。その場合はウィンドウ", 248, 64, false},
    {"モードでプレイして下さい。", 248, 80, false},
    {"音源について", 248, 108, true},
    {"通常はMP3音源でいいと思います。", 248, 128, false},
    {"GS/XG/GMは環境によって鳴り方が異な", 248, 144, false},
    {"ります。", 248, 160, false},
};

plat::ctl::Font DialogFont(bool bold) {
  plat::ctl::Font f;
  f.Name = "ＭＳ ゴシック"_sj;
  f.Height = 12;
  f.Bold = bold;
  return f;
}

}  // namespace

// Builds the dialog with its controls in client coordinates. The outer bounds add the frame on
// both sides and the title bar: 477 + 6 = 483 wide, 311 + 6 + 18 = 335 high.
TForm2::TForm2() : Form("Form2") {
  SetCaption("翠の旅団記３　ゲーム環境初期設定"_sj);
  SetBounds(0, 0, kClientW + 2 * kFrame, kClientH + 2 * kFrame + kTitle);
  RadioGroup1.SetParent(this);
  RadioGroup1.SetBounds(8, 8, 225, 73);
  RadioGroup1.SetCaption("画面表示方法の設定"_sj);
  RadioGroup1.SetItems({"ウィンドウモード"_sj, "フル画面モード"_sj});
  RadioGroup2.SetParent(this);
  RadioGroup2.SetBounds(8, 90, 225, 137);
  RadioGroup2.SetCaption("音楽演奏の設定"_sj);
  RadioGroup2.SetItems({"MP3音源用ファイルを使用する"_sj, "GS音源用ファイルを使用する"_sj, "XG音源用ファイルを使用する"_sj,
                        "GM音源用ファイルを使用する"_sj, "MIDI音楽演奏をしない"_sj});
  RadioGroup2.SetItemIndex(0);
  // The casts give both pointers one type, which the braced list needs for its element type to be
  // deduced.
  for (auto* c : {static_cast<plat::ctl::Control*>(&RadioGroup1), static_cast<plat::ctl::Control*>(&RadioGroup2)}) {
    c->SetFont(DialogFont(false));
  }
  BitBtn1.SetParent(this);
  BitBtn1.SetKind(plat::ctl::BitButtonKind::OK);
  BitBtn1.SetCaption("ゲーム開始"_sj);
  BitBtn1.SetFont(DialogFont(false));
  BitBtn1.SetBounds(360, 276, 105, 27);
  // Labels and kLabelRows are walked by one index, so the array size in the header must change
  // with the table.
  for (size_t i = 0; i < Labels.size(); ++i) {
    const LabelRow& row = kLabelRows[i];
    Labels[i] = std::make_unique<plat::ctl::Label>("Label" + std::to_string(i + 1));
    Labels[i]->SetParent(this);
    Labels[i]->SetFont(DialogFont(row.bold));
    Labels[i]->SetCaption(ToGameText(row.utf8));
    // The width runs to 4 pixels short of the client's right edge: a label at 248 gets 477 - 248 -
    // 4 = 225.
    Labels[i]->SetBounds(row.left, row.top, kClientW - row.left - 4, 13);
    Labels[i]->SetTransparent(true);
  }
  // The dialog's own keys: Enter or Space starts the game.
  OnKeyDown = [this](int vk, uint32_t) {
    if (vk == 13 || vk == 32) BitBtn1.Click();
  };
  OnShow = [this] { BitBtn1.SetFocus(); };
}

// Paints the window's own frame and title bar, whose sizes ClientOriginX and ClientOriginY also
// use. The 12-pixel title is centred in the 18-pixel bar, at y = 3 + (18 - 12) / 2 = 6.
void TForm2::Paint(plat::ctl::Surface& s) {
  s.Fill(0, 0, Width(), Height(), plat::ctl::kButtonFaceColor);
  plat::ctl::RaisedEdge(s, 0, 0, Width(), Height());
  s.Fill(kFrame, kFrame, Width() - 2 * kFrame, kTitle, plat::ctl::kCaptionColor);
  plat::ctl::Font title = DialogFont(true);
  title.Color = plat::ctl::kHighlightTextColor;
  s.Text(kFrame + 3, kFrame + (kTitle - title.Height) / 2, Caption(), title);
}

// An index outside the table, such as -1, falls back to MP3.
int MusicFormatOfFirstRunItem(int item) {
  return item >= 0 && item < int(std::size(kFormats)) ? kFormats[item] : MusicMp3;
}

// The inverse lookup; a format missing from the table selects item 0, MP3, so the dialog opens
// with a music item chosen.
int FirstRunItemOfMusicFormat(int format) {
  for (int i = 0; i < int(std::size(kFormats)); ++i) {
    if (kFormats[i] == format) return i;
  }
  return 0;
}

void RunFirstRunDialog() {
  auto form2 = std::make_unique<TForm2>();
  form2->RadioGroup1.SetItemIndex(Shell.DirectX == 1 ? 1 : 0);
  form2->RadioGroup2.SetItemIndex(FirstRunItemOfMusicFormat(Shell.FileMusicFormat));
  // Closed by the program's end instead of the button: nothing was chosen.
  if (form2->ShowModal() == 0) return;
  // The choices are read before form2.reset() destroys the radio groups, and the settings are
  // written from the copies. Any display item but 1 counts as windowed.
  Shell.DirectX = form2->RadioGroup1.ItemIndex() == 1 ? 1 : 0;
  Music.MusicFormat = MusicFormatOfFirstRunItem(form2->RadioGroup2.ItemIndex());
  form2.reset();
  WriteDirectXSetting(Shell.DirectX);
  WriteMidiFileSetting(Music.MusicFormat);
}
