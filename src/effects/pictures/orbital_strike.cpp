// The heaven judgement: the satellite weapon is brought into orbit while the
// radio lines are typed out, charges, fires, and its beam comes down on the
// battle field before the screen whites out.
#include "effects/pictures/orbital_strike.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/screen/captions.h"
#include "data/random.h"
#include "data/state.h"
#include "data/text.h"
#include "effects/effect_table.h"
#include "effects/ports.h"
#include "effects/scene_frame.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/text/text_draw.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"

namespace {

constexpr uint32_t kBlack = plat::ColorRef(0, 0, 0);
constexpr int kShortFormSlot = 396;
constexpr int kBeamWidth = 200;

void FillScreen(plat::Bitmap& b, uint32_t color) { FillBox(b, 0, 0, kScreenWidth - 1, kScreenHeight - 1, color); }

// The satellite stays in WorkBitmap from its load on.
void ShowSatellite(int x, int y, int w, int h) {
  FillScreen(Gfx.BackBuffer, kBlack);
  const plat::Bitmap& satellite = Gfx.WorkBitmap;
  plat::StretchBlit(Gfx.BackBuffer, x, y, w, h, satellite, 0, 0, satellite.Width(), satellite.Height(),
                    plat::SRCCOPY);
}
void ShowSatelliteFull() { ShowSatellite(106, 100, 388, 178); }

void BlackScreenPresented() {
  FillScreen(Gfx.BackBuffer, kBlack);
  PresentBackBuffer();
}

// Black opens from the middle of the screen outwards.
void CloseCurtain() {
  RunPhase(38, FramePeriod::Ms65, [](int i) {
    const int s = 8 * i;
    if (s > 0) FillBox(Gfx.BackBuffer, 300 - s, 0, 300 + s - 1, kScreenHeight - 1, kBlack);
  });
  BlackScreenPresented();
}

// The radio sequence of the battle's first round, with the satellite coming
// closer between the lines.
void PlayRadioSequence() {
  const auto line = [](int n) {
    static const std::string kLines[] = {
        "指令コード受信・・ＯＫ。"_sj,
        "宇宙ステーション・アルファへ攻撃を開始。"_sj,
        "衛星兵器イプシロン、指定惑星軌道上へ。"_sj,
        "攻撃目標を設定中・・・・・・・・"_sj,
        "目標固定。発射準備完了。"_sj,
        "レーザー砲、発射。"_sj,
    };
    TypeRadioLine(kLines[n]);
    WaitMs(2800);
  };
  FillScreen(Gfx.LayerA, kBlack);
  WaitMs(1500);
  line(0);
  BlackScreenPresented();
  WaitMs(1500);
  line(1);
  ShowSatellite(100, 80, 97, 44);
  PresentBackBuffer();
  line(2);
  BlackScreenPresented();
  WaitMs(1500);
  ShowSatellite(100, 90, 194, 89);
  PresentBackBuffer();
  line(3);
  BlackScreenPresented();
  WaitMs(1500);
  ShowSatelliteFull();
  PresentBackBuffer();
  line(4);
  ShowSatelliteFull();
  PresentBackBuffer();
  line(5);
}

// The long form up to the satellite in orbit; false when the script stopped it.
bool BringSatelliteIntoOrbit() {
  WaitMs(1000);
  FillScreen(Gfx.LayerA, kBlack);
  if (effects_ports::ScenarioAborted()) return false;
  CloseCurtain();
  Gfx.LayerSheet.Resize(kScreenWidth, kScreenHeight);
  FillScreen(Gfx.LayerSheet, kBlack);
  LoadPicture("Magic12");
  if (Battle.RoundNumber == 1) {
    PlayRadioSequence();
  } else {
    ShowSatelliteFull();
    PresentBackBuffer();
    WaitMs(1300);
  }
  PumpMessages();
  if (effects_ports::ScenarioAborted()) return false;
  ShowSatelliteFull();
  PresentBackBuffer();
  return true;
}

// The short form: the captions stand in the backdrop the beam comes down on.
void ShowShortFormCaptions() {
  ShowCaption(10, 10, "ソル"_sj);
  ShowCaption(10, 40, "神罰"_sj);
  ShowCaption(210, 10, "衛星軌道攻撃"_sj);
  CopyScreen(Gfx.SceneBackdrop, Gfx.BackBuffer);
  LoadPicture("Magic12");
  ShowSatelliteFull();
}

// The glow ball in LayerC; the beam in LayerSheet: a 200-px column bright in
// its middle with the glow's lower half as its rounded end.
void BuildGlowAndBeam() {
  DrawGlowBall(Gfx.LayerC, 3, 5, 2.55, 1.0);
  plat::Bitmap& beam = Gfx.LayerSheet;
  beam.Resize(500, 600);
  for (int i = 0; i <= 100; ++i) {
    const int k = i - 1;
    const uint32_t color = i == 0 ? kBlack
                                  : plat::ColorRef(uint8_t(std::min(3 * k, 255)), uint8_t(std::min(5 * k, 255)),
                                                   uint8_t(std::min(int(std::lround(2.55 * k)), 255)));
    FillBox(beam, i, 0, kBeamWidth - i, 600, color);
  }
  plat::Blit(beam, 0, 500, kBeamWidth, 100, Gfx.LayerC, 0, 100, plat::SRCCOPY);
}

// False when the script stopped it after the charge.
bool ChargeAndFire() {
  RunPhase(41, FramePeriod::Ms80, [](int i) {
    const int j = 2 * i;
    RestoreFromSceneSave();
    plat::StretchBlit(Gfx.BackBuffer, 300 - j, 270 - j, 2 * j, 2 * j, Gfx.LayerC, 0, 0, 200, 200, plat::SRCPAINT);
  });
  PumpMessages();
  if (effects_ports::ScenarioAborted()) return false;
  CopyScreen(Gfx.SceneSave, Gfx.BackBuffer);
  RunPhase(41, FramePeriod::Ms80, [](int j) {
    RestoreFromSceneSave();
    plat::StretchBlit(Gfx.BackBuffer, 300 - j, 270, 2 * j, 170, Gfx.LayerSheet, 0, 0, kBeamWidth, 170,
                      plat::SRCPAINT);
  });
  WaitMs(2000);
  return true;
}

void StrikeTheField() {
  CopyScreen(Gfx.BackBuffer, Gfx.SceneBackdrop);
  PresentBackBuffer();
  CopyScreen(Gfx.SceneSave, Gfx.BackBuffer);
  WaitMs(1000);
  const int x = Battle.EffectCellX * 40 - 80;
  RunPhase(55, FramePeriod::Ms80, [x](int i) {
    RestoreFromSceneSave();
    plat::Blit(Gfx.BackBuffer, x, 10 * i - 600, kBeamWidth, 600, Gfx.LayerSheet, 0, 0, plat::SRCPAINT);
  });
  WaitMs(1800);
}

// A curtain of white streaks rises, then the whole screen whitens.
void WhiteOut() {
  plat::Bitmap& streaks = Gfx.LayerA;
  FillScreen(streaks, kBlack);
  for (int j = 0; j <= 600; j += 2) DrawLine(streaks, j, Random(50), j + 1, kScreenHeight, plat::kWhiteColor);
  RunPhase(25, FramePeriod::Ms80, [&streaks](int i) {
    plat::Blit(Gfx.BackBuffer, 0, 400 - 20 * i, kScreenWidth, 100, streaks, 0, 0, plat::SRCPAINT);
  });
  RunPhase(16, FramePeriod::Ms80, [](int i) {
    const uint8_t k = uint8_t(16 * i);
    FillScreen(Gfx.LayerB, plat::ColorRef(k, k, k));
    plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerB, 0, 0, plat::SRCPAINT);
  });
  FillScreen(Gfx.BackBuffer, plat::kWhiteColor);
  PresentBackBuffer();
  WaitMs(1000);
}

}  // namespace

void TypeRadioLine(std::string_view line) {
  plat::Bitmap& layer = Gfx.LayerA;
  FillScreen(layer, kBlack);
  layer.canvas.FontColor = plat::kWhiteColor;
  ResetFrameClock();
  for (size_t i = 0; i + 1 < line.size() && !Quitting(); i += 2) {
    DrawTextDBCS(layer, 37 + 17 * int(i / 2), 370, plat::kWhiteColor, line.substr(i, 2));
    plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, layer, 0, 0, plat::SRCPAINT);
    ShowFrame(FramePeriod::Ms80);
  }
}

void PlayOrbitalStrike() {
  if (Game.ScenarioVars[kShortFormSlot] == 1) {
    ShowShortFormCaptions();
  } else if (!BringSatelliteIntoOrbit()) {
    return;
  }
  CopyScreen(Gfx.SceneSave, Gfx.BackBuffer);
  BuildGlowAndBeam();
  const int mode = Gfx.BackBuffer.canvas.StretchMode;
  Gfx.BackBuffer.canvas.StretchMode = plat::COLORONCOLOR;
  const bool fired = ChargeAndFire();
  Gfx.BackBuffer.canvas.StretchMode = mode;
  if (!fired) return;
  StrikeTheField();
  WhiteOut();
}
