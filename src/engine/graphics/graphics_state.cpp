/*
 * Owns the shared bitmaps and the screen layout that drawing and presenting rely on.
 * CreateGameBitmaps gives the bitmaps their sizes and fonts and finishes by laying out the form;
 * SetScreenLayout can be called again to change mode, which resizes only FormFrame.
 */
#include "engine/graphics/graphics_state.h"

#include "data/text.h"

GraphicsState Gfx;

void SetBoldFont(plat::Bitmap& bitmap, const std::string& face, int height, uint32_t color) {
  bitmap.canvas.FontName = face;
  bitmap.canvas.FontHeight = height;
  bitmap.canvas.FontColor = color;
  bitmap.canvas.FontStyle = plat::kFontBold;
}

void CreateGameBitmaps() {
  GraphicsState& g = Gfx;
  g.BackBuffer.Resize(600, 440);
  g.PanelUnderlay.Resize(640, 440);
  for (plat::Bitmap* b : {&g.FieldBackground, &g.StatusStrip, &g.PanelBackdrop, &g.UnitsFrame, &g.SceneBackdrop,
                          &g.ObjectSpriteSheet}) {
    b->Resize(600, 440);
  }
  g.MessageLineImage.Resize(600, 27);
  g.MaximizedScreen.Resize(1, 1);
  for (plat::Bitmap* b : {&g.WorkBitmap, &g.FieldFrame, &g.FieldBackdrop, &g.SceneSave, &g.LayerSheet, &g.LayerC,
                          &g.LayerD, &g.LayerA, &g.LayerB}) {
    b->Resize(600, 440);
  }
  g.PartySpriteSheet.Resize(160, 960);
  g.SavedScreen.Resize(600, 440);
  g.OverlayLayer.Resize(600, 440);
  // TileSheet and OverlayObjectSheet get their size from the pictures loaded into them.

  const std::string& gothic = "ＭＳ ゴシック"_sj;
  for (plat::Bitmap* b : {&g.BackBuffer, &g.LayerA, &g.WorkBitmap, &g.OverlayLayer}) SetBoldFont(*b, gothic);
  SetBoldFont(g.LayerB, "ＭＳ 明朝"_sj);

  // Passing the stored mode keeps a choice made before the bitmaps were created.
  SetScreenLayout(g.FullScreen);
}

void SetScreenLayout(int full_screen) {
  // Any value other than 1 counts as windowed.
  Gfx.FullScreen = full_screen == 1 ? 1 : 0;
  // 20 centres the 600-pixel game area in 640; windowed, the area starts at the corner and 467 -
  // 440 leaves 27 rows below it.
  Gfx.ScreenOriginX = Gfx.FullScreen ? 20 : 0;
  Gfx.ScreenOriginY = Gfx.FullScreen ? 8 : 0;
  if (Gfx.FullScreen) {
    Gfx.FormFrame.Resize(kFullScreenWidth, kFullScreenHeight);
  } else {
    Gfx.FormFrame.Resize(kWindowClientWidth, kWindowClientHeight);
  }
}

// This also drops the screen mode, tint and overlay settings.
void ResetGraphicsState() { Gfx = GraphicsState{}; }
