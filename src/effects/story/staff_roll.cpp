// The staff roll's pages. Where a page names people, this build names the
// parts of the demo it was made with and the libraries, fonts and soundfont it
// runs on, each with its licence.
#include "effects/story/staff_roll.h"

#include "data/text.h"
#include "effects/effect_table.h"
#include "effects/scene_frame.h"
#include "engine/graphics/blend.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/text/text_draw.h"
#include "platform/raster.h"

namespace {

constexpr uint32_t kBlack = plat::ColorRef(0, 0, 0);
constexpr uint32_t kWhite = plat::ColorRef(255, 255, 255);
constexpr uint32_t kRuleRed = plat::ColorRef(127, 0, 0);
constexpr uint32_t kDarkenGrey = plat::ColorRef(225, 225, 225);
constexpr int kEndPage = 10;
constexpr int kRollLeft = 300;
constexpr int kRollWidth = 300;

CreditEntry Line(int x, int y, int height, std::string text) {
  return {CreditEntry::Text, x, y, height, 0, 0, std::move(text)};
}
CreditEntry Bar(int x1, int y1, int x2, int y2) { return {CreditEntry::Bar, x1, y1, 0, x2, y2, {}}; }

// The heading of pages 2 to 5: a large name over a rule.
std::vector<CreditEntry> Heading(std::string name) {
  return {Line(350, 0, 28, std::move(name)), Bar(340, 32, 560, 36)};
}

CreditPage TeamPage() {
  std::vector<CreditEntry> e = Heading("Linux Port Team");
  e.push_back(Line(355, 40, 14, "Engine in C++20"));
  e.push_back(Line(355, 55, 14, "Demo story, maps, pictures"));
  const char* roles[] = {"Producer and ..",     "Game design and ..", "Story plan and ..", "Programing and ..",
                         "Graphics and ..",     "User support and ..", ".. etc (^^;"};
  for (int k = 0; k < 7; ++k) e.push_back(Line(355, 85 + 16 * k, 14, roles[k]));
  return {std::move(e), 120};
}

CreditPage ComposerPage(std::string heading, std::string name, std::string role) {
  std::vector<CreditEntry> e = Heading(std::move(heading));
  e.push_back(Line(355, 40, 14, std::move(name)));
  e.push_back(Line(355, 70, 14, std::move(role)));
  return {std::move(e), 160};
}

// "TestPlayer / Adviser" over four names, each above its own rule.
CreditPage AdviserPage(const char* const (&names)[4]) {
  std::vector<CreditEntry> e = {Line(350, 0, 15, "TestPlayer / Adviser"), Line(355, 51, 16, names[0]),
                                Bar(350, 68, 560, 70)};
  for (int k = 1; k < 4; ++k) {
    e.push_back(Line(355, 84 + 33 * (k - 1), 16, names[k]));
    e.push_back(Bar(350, 101 + 33 * (k - 1), 560, 103 + 33 * (k - 1)));
  }
  return {std::move(e), 120};
}

void DrawPage(const CreditPage& page) {
  for (const CreditEntry& e : page.entries) {
    if (e.kind == CreditEntry::Text) {
      DrawCreditText(e.x, e.y, e.height, e.text);
    } else {
      DrawCreditBar(e.x, e.y, e.x2, e.y2);
    }
  }
}

// The page's right half laid over the kept screen with its top at `row`:
// the shadows ANDed in, the white text and the rules ORed over them.
void DrawRollAt(int row) {
  RestoreFromSceneSave();
  plat::Blit(Gfx.BackBuffer, kRollLeft, row, kRollWidth, kScreenHeight, Gfx.LayerA, kRollLeft, 0, plat::SRCAND);
  plat::Blit(Gfx.BackBuffer, kRollLeft, row, kRollWidth, kScreenHeight, Gfx.LayerB, kRollLeft, 0, plat::SRCPAINT);
}

}  // namespace

CreditPage StaffRollPage(int page) {
  static const char* const kLibraries[] = {"SDL2 (zlib)", "FreeType (FTL)", "fontconfig (MIT)",
                                           "libjpeg-turbo (IJG)"};
  static const char* const kSoundAndFonts[] = {"mpg123 (LGPL-2.1)", "FluidSynth (LGPL-2.1)", "IPA fonts (IPA)",
                                               "TimGM6mb sf2 (GPL-2)"};
  switch (page) {
    case 1: return {{Line(350, 0, 16, "翠の旅団記"_sj), Line(350, 20, 16, "Mission Complete")}, 200};
    case 2: return TeamPage();
    case 3: return ComposerPage("Sound", "Demo tunes: our own", "Korven2 MIDI composer");
    case 4: return ComposerPage("Music", "Played by FluidSynth", "Korven3 MIDI composer");
    case 5: {
      std::vector<CreditEntry> e = Heading("Libraries");
      e.push_back(Line(355, 48, 14, "Component"));
      return {std::move(e), 160};
    }
    case 6: return AdviserPage(kLibraries);
    case 7: return AdviserPage(kSoundAndFonts);
    case kEndPage: return {{Line(400, 0, 15, "The END")}, 200};
    default: return {{}, 0};
  }
}

void DrawCreditText(int x, int y, int height, const std::string& text) {
  Gfx.LayerA.canvas.FontHeight = height;
  Gfx.LayerB.canvas.FontHeight = height;
  DrawTextDBCS(Gfx.LayerA, x + 1, y + 1, kBlack, text);
  DrawTextDBCS(Gfx.LayerB, x, y, kWhite, text);
}

void DrawCreditBar(int x1, int y1, int x2, int y2) {
  FillBox(Gfx.LayerA, x1 + 1, y1 + 1, x2 + 1, y2 + 1, kBlack);
  FillBox(Gfx.LayerA, x1, y1, x2, y2, kRuleRed);
  FillBox(Gfx.LayerB, x1, y1, x2, y2, kRuleRed);
}

void ShowStaffRollPage() {
  const int page_number = Game.Action.TargetSide;
  const CreditPage page = StaffRollPage(page_number);
  SizeAndFill(Gfx.LayerB, kScreenWidth, kScreenHeight, plat::PixelFromColor(kBlack));
  SizeAndFill(Gfx.LayerA, kScreenWidth, kScreenHeight, plat::PixelFromColor(kWhite));
  if (page_number != kEndPage) {
    // Each page leaves the screen a little darker for the next.
    BlendColorRect(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, kDarkenGrey, kBlendDarken);
    PresentBackBuffer();
  }
  KeepFrameInSceneSave();
  const std::string& mincho = "ＭＳ 明朝"_sj;
  SetBoldFont(Gfx.LayerB, mincho, 16, kWhite);
  SetBoldFont(Gfx.LayerA, mincho, 16, kBlack);
  DrawPage(page);
  const int frames = (kScreenHeight - page.stop_row) / 2 + 1;
  RunPhase(frames, FramePeriod::Ms65, [](int i) { DrawRollAt(kScreenHeight - 2 * i); });
  if (Quitting()) return;
  // The layers' own fonts again, as the rest of the game expects them.
  SetBoldFont(Gfx.LayerB, mincho, 16, kWhite);
  SetBoldFont(Gfx.LayerA, "ＭＳ ゴシック"_sj, 16, kWhite);
  KeepAsLastingPicture();
}
