// The first-run settings dialog, TForm2.
#pragma once
#include <array>
#include <memory>

#include "platform/controls/controls.h"

// The first-run settings dialog: the display mode and the music format,
// closed by "ゲーム開始". Start-up creates it, shows it modally and releases it.
class TForm2 : public plat::ctl::Form {
 public:
  TForm2();
  int ClientOriginX() const override { return kFrame; }
  int ClientOriginY() const override { return kFrame + kTitle; }
  void Paint(plat::ctl::Surface& s) override;

  static constexpr int kFrame = 3;
  static constexpr int kTitle = 18;
  static constexpr int kClientW = 477;
  static constexpr int kClientH = 311;

  plat::ctl::RadioGroup RadioGroup1{"RadioGroup1"};  // window / full screen
  plat::ctl::RadioGroup RadioGroup2{"RadioGroup2"};  // mp3, GS, XG, GM, none
  plat::ctl::BitButton BitBtn1{"BitBtn1"};
  std::array<std::unique_ptr<plat::ctl::Label>, 12> Labels;
};

// The dialog's music items, in order, as format values.
int MusicFormatOfFirstRunItem(int item);
// The item that shows a format (mp3 0, GS 1, XG 2, GM 3, none 4).
int FirstRunItemOfMusicFormat(int format);

// Shows the dialog preset to Shell.DirectX and Shell.FileMusicFormat; afterwards
// Shell.DirectX and Music.MusicFormat hold the choice, and the settings file
// its DirectX and MidiFile.
void RunFirstRunDialog();
