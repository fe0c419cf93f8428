/*
 * Draws the world map and runs the choice of a destination on it. StartDestinationChoice composes
 * the map once and sets DestinationPicking; while that is set, PickDestination changes PickedPlace
 * by click or key, and ConfirmDestination ends the choice and starts the place's script. Dots,
 * lines and captions are drawn from Game.CurrentArea, which LookUpPlace overwrites, so the look-up
 * has to come right before the code that uses it. FieldBackground keeps the composed map, and each
 * new destination is drawn over a fresh copy of it.
 */
#include "scenario/field/world_map.h"

#include <algorithm>
#include <string>

#include "data/scenario_vars.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/tables/areas.h"
#include "data/text.h"
#include "engine/controls/transparent_button.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/input/input_state.h"
#include "engine/panels/button_face.h"
#include "engine/panels/form_controls.h"
#include "engine/panels/panel_state.h"
#include "engine/sound/music.h"
#include "engine/text/message_bar.h"
#include "engine/text/text_draw.h"
#include "platform/raster.h"
#include "scenario/interpreter/interpreter.h"
#include "scenario/state.h"

WorldMapState WorldMap;

void ResetWorldMapState() { WorldMap = WorldMapState{}; }

namespace {

constexpr int kMapPictureWidth = 480;
constexpr int kMapPictureHeight = 330;
constexpr int kDotRadius = 5;
constexpr int kDotCentre = 50;  // the dot is prepared in LayerA around (50, 50)
// Half the side of the area cleared in LayerA (30 to 70), but the full side of the block
// AddDotAtPlace copies.
constexpr int kDotBox = 20;
constexpr int kPickReach = 10;
constexpr int kDecideButtonX = 444;
constexpr int kDecideButtonY = 406;
constexpr uint32_t kPlaceDotColor = plat::ColorRef(0, 127, 255);
constexpr uint32_t kDestinationDotColor = plat::ColorRef(0, 255, 255);

// Fills Game.CurrentArea for the place; a place with no area (0, 10..99)
// gets an empty record instead of what the last look-up left there.
bool LookUpPlace(int place) {
  LoadArea(place);
  if (place >= 1 && place <= kAreaCount) return true;
  Game.CurrentArea = TAreaRecord{};
  return false;
}

// Valid only after LookUpPlace has filled CurrentArea: an area X of 100 with the map at 60 gives
// screen column 160.
int DotX() { return Game.CurrentArea.X + WorldMap.WorldMapX; }
int DotY() { return Game.CurrentArea.Y + WorldMap.WorldMapY; }

void PrepareDot(uint32_t color) {
  FillBox(Gfx.LayerA, kDotCentre - kDotBox, kDotCentre - kDotBox, kDotCentre + kDotBox, kDotCentre + kDotBox,
          plat::kBlackColor);
  FillEllipse(Gfx.LayerA, kDotCentre, kDotCentre, kDotRadius, color, 1.0);
}

// The prepared dot added onto the looked-up place.
void AddDotAtPlace() {
  // The copied block covers 45 to 64 in LayerA and the dot 45 to 55; the rest is black, which
  // SRCPAINT adds without changing the map.
  const int corner = kDotCentre - kDotRadius;
  plat::Blit(Gfx.BackBuffer, DotX() - kDotRadius, DotY() - kDotRadius, kDotBox, kDotBox, Gfx.LayerA, corner, corner,
             plat::SRCPAINT);
}

// A caption line with a pointer from its left end to the looked-up place.
void PointAtPlace(int line_y, bool has_place) {
  DrawLine(Gfx.BackBuffer, 10, line_y, 400, line_y, plat::kWhiteColor);
  if (has_place) DrawLine(Gfx.BackBuffer, 10, line_y, DotX(), DotY(), plat::kWhiteColor);
}

void PaintSkyGradient() {
  plat::Bitmap& b = Gfx.BackBuffer;
  const int height = b.Height();
  // Blue falls from 255 at the top to 0 at the bottom: a height of 510 gives a step of 0.5, so row
  // 100 gets 205.
  const double step = 255.0 / height;
  double v = 0;
  for (int i = 0; i <= height; ++i) {
    const int blue = int(255 - v);
    DrawLine(b, 0, i, b.Width(), i, plat::ColorRef(0, 0, uint8_t(blue)));
    v = std::min(v + step, 255.0);
  }
}

TZtTransBtn* DecideButton() { return FormControl(fc::BAH); }

// The face painted onto the hidden button's place, then the button shown as
// the default one.
void ShowDecideButton(TZtTransBtn& button) {
  // The mode is shared by the panels, so the value set for this one drawing is put back
  // afterwards.
  const int mode = Panels.CaptionDrawMode;
  Panels.CaptionDrawMode = 6;
  DrawCommandButton(button, "決定"_sj, false);
  Panels.CaptionDrawMode = mode;
  button.Show();
  button.SetDefault(true);
}

void ShowDecideButtonWhenHidden() {
  TZtTransBtn* button = DecideButton();
  if (button && !button->Visible()) ShowDecideButton(*button);
}

// Drawing the destination presents the back buffer over the button's face on
// the form; a shown button gets its face back at once.
void RedrawDestination() {
  DrawDestination();
  TZtTransBtn* button = DecideButton();
  if (button && button->Visible()) DrawCommandButton(*button, "決定"_sj, false);
}

void PickByClick() {
  for (int i = 1; i < kPlaceCount; ++i) {
    if (Game.VisitedPlaces[size_t(i)] != 1 || !LookUpPlace(i)) continue;
    // PickDestination has already taken the map's offset off the click, so only the screen origin
    // is added here.
    const int x = Game.CurrentArea.X + Gfx.ScreenOriginX;
    const int y = Game.CurrentArea.Y + Gfx.ScreenOriginY;
    // An offset of 9 px on either axis still hits, 10 does not.
    if (std::abs(WorldMap.PickX - x) >= kPickReach || std::abs(WorldMap.PickY - y) >= kPickReach) continue;
    // Where dots overlap, the last place wins.
    WorldMap.PickedPlace = i;
    RedrawDestination();
    ShowDecideButtonWhenHidden();
  }
}

void PickByKeys() {
  RedrawDestination();
  ShowDecideButtonWhenHidden();
  const TInputBlock& b = Inputs.InputBlock;
  const int flags[] = {b.Up, b.Down, b.Left, b.Right};
  // The flags stand in the order of AreaLinks. Each held one moves on from the place just reached,
  // so Up and Left together can follow two links in one call.
  for (size_t d = 0; d < 4; ++d) {
    if (flags[d] == 0) continue;
    LookUpPlace(WorldMap.PickedPlace);
    const int link = Game.CurrentArea.AreaLinks[d];
    if (link == 0) continue;
    WorldMap.PickedPlace = link;
    RedrawDestination();
  }
}

}  // namespace

void DrawWorldMap() {
  PaintSkyGradient();
  plat::Bitmap& map = Gfx.FieldBackground;
  // The composed screen is stored back into this bitmap below, so it must cover the whole screen;
  // a larger side keeps its size.
  if (map.Width() < kScreenWidth || map.Height() < kScreenHeight)
    map.Resize(std::max(map.Width(), kScreenWidth), std::max(map.Height(), kScreenHeight));
  // FieldBackground must hold the bare map picture at its top left on entry. The last blit
  // replaces it with the composed screen, so drawing again needs the picture loaded anew.
  plat::Blit(Gfx.BackBuffer, WorldMap.WorldMapX, WorldMap.WorldMapY, kMapPictureWidth, kMapPictureHeight, map, 0, 0,
             plat::SRCCOPY);
  const bool has_place = LookUpPlace(WorldMap.WorldMapPlace);
  DrawOutlinedText(40, 16, "現在地　"_sj + Game.CurrentArea.Name);
  PointAtPlace(34, has_place);
  PrepareDot(kPlaceDotColor);
  // These look-ups replace CurrentArea, so the caption and line for the party's place have to be
  // drawn before them.
  for (int i = 1; i < kPlaceCount; ++i) {
    if (Game.VisitedPlaces[size_t(i)] == 1 && LookUpPlace(i)) AddDotAtPlace();
  }
  plat::Blit(map, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
}

void DrawDestination() {
  // Starting from the stored map wipes the previous destination's dot, line and caption.
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.FieldBackground, 0, 0, plat::SRCCOPY);
  // Adding (0, 255, 255) over a place's (0, 127, 255) gives (0, 255, 255), so the chosen dot fully
  // covers the old colour.
  PrepareDot(kDestinationDotColor);
  const bool has_place = LookUpPlace(WorldMap.PickedPlace);
  DrawTextDBCS(Gfx.BackBuffer, 40, 410, plat::kWhiteColor, "移動目標　"_sj + Game.CurrentArea.Name);
  PointAtPlace(428, has_place);
  if (has_place) AddDotAtPlace();
  ShowMessageLine("方向キー　またはマウスクリックで移動目標の決定。"_sj);
  PresentBackBuffer();
}

void StartDestinationChoice(bool play_world_music) {
  Session.FieldClickEnabled = 0;
  WorldMap.PickedPlace = WorldMap.WorldMapPlace;
  WorldMap.WorldMapX = 60;
  WorldMap.WorldMapY = 55;
  if (play_world_music) {
    Game.ScenarioVars[sv::FieldMusic] = 0;
    PlayMusic(Game.ScenarioVars[sv::WorldMapMusic]);
  }
  DrawWorldMap();
  DrawDestination();
  Session.DestinationPicking = 1;
  Scenario.EventEndFlag = 1;
}

void PickDestination(int mode) {
  if (Session.DestinationPicking == 0) return;
  // The click is changed in place, so it must be recorded afresh before each mode 1 call; a second
  // call on the same values would shift it again.
  WorldMap.PickX -= WorldMap.WorldMapX;
  WorldMap.PickY -= WorldMap.WorldMapY;
  TZtTransBtn* button = DecideButton();
  if (button) button->SetBounds(Gfx.ScreenOriginX + kDecideButtonX, Gfx.ScreenOriginY + kDecideButtonY,
                                button->Width(), button->Height());
  // Returning before the picks leaves PickedPlace as it was, which right after
  // StartDestinationChoice is the party's own place; the button then confirms that one.
  if (Game.ScenarioVars[sv::NothingInReach] == 1) {
    ShowMessageLine("遠くてどこにも行けません。"_sj);
    if (button) {
      ShowDecideButton(*button);
      button->SetFocus();
    }
    return;
  }
  if (mode == 1) PickByClick();
  if (mode == 2) PickByKeys();
}

void ConfirmDestination() {
  if (Session.DestinationPicking == 0) return;
  if (TZtTransBtn* button = DecideButton()) {
    button->Hide();
    plat::FillPixels(Gfx.BackBuffer, button->Left(), button->Top(), button->Width(), button->Height(), 0);
    PresentBackBuffer();
  }
  ShowMessageLine("");
  // Both flags change before the script runs, so a script that starts another choice keeps its own
  // settings, and a failed look-up still ends this one.
  Session.DestinationPicking = 0;
  Session.FieldClickEnabled = 1;
  // A place without an area has no event to travel to: the script that
  // offered it is at fault.
  if (!LookUpPlace(WorldMap.PickedPlace)) {
    ScenarioError();
    return;
  }
  Scenario.ScenarioRecord = Game.CurrentArea.AreaScenarioPos;
  RunScenario();
}
