#pragma once
#include <cstdint>

#include "platform/bitmap.h"
#include "platform/raster.h"

inline constexpr int kScreenWidth = 600;
inline constexpr int kScreenHeight = 440;
// The form's client area: the game area with the message bar below it, or the
// whole 640x480 display in full screen.
inline constexpr int kWindowClientWidth = 600;
inline constexpr int kWindowClientHeight = 467;
inline constexpr int kFullScreenWidth = 640;
inline constexpr int kFullScreenHeight = 480;

// The off-screen bitmaps, the form's picture and the state of the overlay
// and tint passes.
struct GraphicsState {
  // The 24 shared bitmaps, in the order start-up creates them.
  plat::Bitmap BackBuffer;
  plat::Bitmap PanelUnderlay;
  plat::Bitmap FieldBackground;
  plat::Bitmap StatusStrip;
  plat::Bitmap PanelBackdrop;
  plat::Bitmap UnitsFrame;
  plat::Bitmap SceneBackdrop;
  plat::Bitmap ObjectSpriteSheet;
  plat::Bitmap MessageLineImage;
  plat::Bitmap MaximizedScreen;
  plat::Bitmap WorkBitmap;
  plat::Bitmap FieldFrame;
  plat::Bitmap FieldBackdrop;
  plat::Bitmap SceneSave;
  plat::Bitmap LayerSheet;
  plat::Bitmap LayerC;
  plat::Bitmap LayerD;
  plat::Bitmap LayerA;
  plat::Bitmap LayerB;
  plat::Bitmap PartySpriteSheet;
  plat::Bitmap SavedScreen;
  plat::Bitmap OverlayLayer;
  plat::Bitmap TileSheet;
  plat::Bitmap OverlayObjectSheet;

  // What the form's client area shows; presenting hands it to the backend.
  // Whatever draws straight onto the form draws here.
  plat::Bitmap FormFrame;

  int FullScreen = 0;
  int ScreenOriginX = 0;  // where the game area sits on the form
  int ScreenOriginY = 0;

  // The overlay pass (set by the backdrop builder).
  uint32_t OverlayRop = plat::SRCPAINT;
  int OverlayScrollX = 0;
  int OverlayScrollY = 0;

  // The scene tint: a blend code and a colour reference.
  uint8_t TintOn = 0;
  int TintMode = 0;
  uint32_t TintColor = 0;
};

extern GraphicsState Gfx;

// Creates the shared bitmaps at their start-up sizes with their fonts, and
// sizes the form's picture for the current screen mode.
void CreateGameBitmaps();
// A bitmap's text font: the face, bold, at the height and in the colour
// (a colour reference); 16 px white is what the sheets start with.
void SetBoldFont(plat::Bitmap& bitmap, const std::string& face, int height = 16,
                 uint32_t color = plat::kWhiteColor);
// Window (0) or full screen (1): the screen origin and the form's size.
void SetScreenLayout(int full_screen);
// Frees everything; back to the state before start-up.
void ResetGraphicsState();
