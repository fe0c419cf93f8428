#include <gtest/gtest.h>

#include "effects/backdrop.h"
#include "effects/ports.h"
#include "engine/graphics/graphics_state.h"
#include "platform/raster.h"
#include "scenario/effects_ports.h"
#include "scenario/field/field_state.h"
#include "support/headless.h"

namespace {

using EffectsPortsTest = k3test::HeadlessTest;

// Once installed, the backdrop builder reads the field's map picture: the
// red vignette tints only the first sheet's corner.
TEST_F(EffectsPortsTest, TheBackdropReadsTheFieldsMapPicture) {
  CreateGameBitmaps();
  Field.MapPictureName = "PART01";
  const uint32_t plain = plat::PixelRGB(100, 100, 100);
  Gfx.TileSheet.Resize(1000, 600);
  plat::FillPixels(Gfx.TileSheet, 0, 0, 1000, 600, plain);
  BuildBackdrop(23);
  EXPECT_NE(Gfx.TileSheet.Row(599)[999], plain);  // unset: the map picture has no name

  InstallEffectsPorts();
  plat::FillPixels(Gfx.TileSheet, 0, 0, 1000, 600, plain);
  BuildBackdrop(23);
  EXPECT_NE(Gfx.TileSheet.Row(479)[639], plain);
  EXPECT_EQ(Gfx.TileSheet.Row(599)[999], plain);
  EXPECT_EQ(effects_ports::MapPictureName(), "PART01");
}

}  // namespace
