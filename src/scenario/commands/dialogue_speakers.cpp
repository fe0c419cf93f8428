// Speaker lines: the message window opened with a portrait and a name.
#include <string>

#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/picture_load.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/graphics/sprites.h"
#include "engine/panels/form_controls.h"
#include "engine/panels/message_window.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panels.h"
#include "platform/font.h"
#include "platform/raster.h"
#include "scenario/commands/dialogue.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/state.h"

namespace dialogue {

Origin TextOrigin() {
  const plat::ctl::Rect area = MessageTextArea();
  return {area.left, area.top};
}

bool MessagePanelUp() {
  const plat::ctl::Control* panel = FormControl(fc::B4G);
  return panel && panel->Visible();
}

void WriteName(int x, int y, int w, int h, const std::string& name) {
  // Drawn in a strip of its own, which cuts the name at the strip's edges.
  static plat::Bitmap strip;
  strip.Resize(w, h);
  plat::Blit(strip, 0, 0, w, h, Gfx.BackBuffer, x, y, plat::SRCCOPY);
  plat::DrawString(strip, 0, 0, plat::FontRequest{"ＭＳ ゴシック"_sj, 16, true}, name, 0);
  plat::Blit(Gfx.BackBuffer, x, y, w, h, strip, 0, 0, plat::SRCCOPY);
}

std::string NameForCode(std::string_view code) {
  if (code.size() != 3) return {};
  int n = 0;
  for (char c : code) {
    if (c < '0' || c > '9') return {};
    n = n * 10 + (c - '0');
  }
  if (n < 100 || n > 149) return {};
  return Game.Units[size_t(n - 100)].SlotName;
}

}  // namespace dialogue

namespace {

using dialogue::WriteName;

constexpr int kPortraitX = 25;
constexpr int kPortraitY = 2;
constexpr int kPortraitW = 40;
constexpr int kPortraitH = 25;
constexpr int kPortraitMaskRow = 80;  // the portrait sheets keep their mask 80 rows below the frame
constexpr int kNameX = 80;
constexpr int kNameY = 8;
constexpr int kNameW = 513;

void OpenWindow() {
  DrawMessageWindow();
  OpenMessageWindow();
}

// The separator, then a three-character portrait code read as it stands.
std::string ReadPortraitCode(ScriptArgs& args) {
  args.SkipSeparator();
  return args.Fixed(3);
}

void DrawPortraitFrame() {
  DrawTransparent(Gfx.BackBuffer, kPortraitX, kPortraitY, kPortraitW, kPortraitH, Gfx.WorkBitmap, 0, 0);
}

}  // namespace

namespace dialogue {

void SpeakerLine(ScriptArgs& args, const SpeakerRules& rules) {
  OpenWindow();
  const std::string code = ReadPortraitCode(args);
  const std::string name = args.Text();
  if (code == "000") {
    WriteName(rules.no_portrait_name_x, kNameY, kNameW, 33, name);
  } else {
    if (LoadPicture("P" + code)) DrawPortraitFrame();
    const bool from_code = rules.name_from_code && name == "NAME";
    WriteName(kNameX, kNameY, kNameW, 16, from_code ? dialogue::NameForCode(code) : name);
  }
  Scenario.DialogueLine = 0;
  PresentBackBuffer();
}

}  // namespace dialogue

namespace cmd {


// A3
CommandResult BuildWindow(ScriptArgs&) {
  DrawMessageWindow();
  return CommandResult::Continue;
}

// A4
CommandResult CloseWindow(ScriptArgs&) {
  if (plat::ctl::Control* panel = FormControl(fc::B4G)) ClosePanel(*panel);
  Session.MessageWindowOpen = 0;
  return CommandResult::Continue;
}

// A5 > portrait code (3 characters) > name; code "000" is no portrait, name
// "NAME" the name of the unit slot the code stands for.
CommandResult Speaker(ScriptArgs& args) {
  dialogue::SpeakerLine(args, {.name_from_code = true, .no_portrait_name_x = kPortraitX});
  return CommandResult::Continue;
}

// AV > object number (lenient) > name: the portrait is a map object's top.
CommandResult ObjectSpeaker(ScriptArgs& args) {
  OpenWindow();
  const int object = args.Lenient();
  const std::string name = args.Text();
  constexpr int kCell = 40;
  if (LoadPicture("PUTI")) {
    DrawTransparent(Gfx.BackBuffer, kPortraitX, kPortraitY, kPortraitW, kPortraitH, Gfx.WorkBitmap,
                    object % 8 * kCell, object / 8 * kCell);
  }
  WriteName(kNameX, kNameY, kNameW, 15, name);
  Scenario.DialogueLine = 0;
  return CommandResult::Continue;
}

}  // namespace cmd

namespace {

// The portrait through its own mask rows; a sheet too short for them is cut
// where it ends.
void DrawMaskedPortrait() {
  plat::Bitmap& b = Gfx.BackBuffer;
  plat::Blit(b, kPortraitX, kPortraitY, kPortraitW, kPortraitH, Gfx.WorkBitmap, 0, kPortraitMaskRow, plat::SRCAND);
  plat::Blit(b, kPortraitX, kPortraitY, kPortraitW, kPortraitH, Gfx.WorkBitmap, 0, 0, plat::SRCPAINT);
}

// The speaker's picture goes into the window's cached backdrop as well, so
// that the next page shows it too.
void DrawSpeakerPicture(const std::string& picture) {
  static plat::Bitmap loaded;
  if (!LoadResourceFile("K" + picture + ".JPG", loaded)) return;
  constexpr int kW = 140, kH = 90, kX = 442, kY = 2;
  plat::Blit(Panels.MessageWindowBackdrop, kX, kY, kW, kH, loaded, 0, 0, plat::SRCCOPY);
  const dialogue::Origin m = dialogue::TextOrigin();
  plat::Blit(Gfx.BackBuffer, m.x + kX, m.y + kY, kW, kH, loaded, 0, 0, plat::SRCCOPY);
}

}  // namespace

namespace cmd {

// KR > portrait code (3 characters) > picture name > name.
CommandResult PictureSpeaker(ScriptArgs& args) {
  OpenWindow();
  const std::string code = ReadPortraitCode(args);
  if (LoadPicture("P" + code)) DrawMaskedPortrait();
  DrawSpeakerPicture(args.Text());
  WriteName(kNameX, kNameY, kNameW, 15, args.Text());
  Scenario.DialogueLine = 0;
  PresentBackBuffer();
  return CommandResult::Continue;
}

// AW: a new page without a speaker.
CommandResult NewPage(ScriptArgs&) {
  Scenario.DialogueLine = 0;
  OpenWindow();
  PresentBackBuffer();
  return CommandResult::Continue;
}

}  // namespace cmd
