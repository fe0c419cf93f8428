#include "platform/ddraw.h"

#include <gtest/gtest.h>

#include "platform/fake_system_facts.h"

namespace {

namespace dd = plat::dd;

// Gives no size, as a primary surface takes that of the display.
dd::SurfaceDesc PrimaryDesc() {
  dd::SurfaceDesc d;
  d.caps = dd::kCapsPrimarySurface;
  return d;
}

// A primary surface with one back buffer to flip to, which can be created only at the exclusive
// level.
dd::SurfaceDesc ChainDesc() {
  dd::SurfaceDesc d;
  d.caps = dd::kCapsPrimarySurface | dd::kCapsFlip | dd::kCapsComplex;
  d.back_buffer_count = 1;
  return d;
}

dd::SurfaceDesc OffscreenDesc(int w, int h) {
  dd::SurfaceDesc d;
  d.caps = dd::kCapsOffscreenPlain;
  d.width = w;
  d.height = h;
  return d;
}

class DirectDrawTest : public ::testing::Test {
 protected:
  std::shared_ptr<dd::DirectDraw> Create() {
    std::shared_ptr<dd::DirectDraw> object;
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function that returns one.
    EXPECT_EQ(dd::DirectDrawCreate("", object), dd::kOk);
    return object;
  }
  k3test::ScopedFakeFacts facts_;
  // Taken before the test creates anything, so the checks at the end compare with this count and
  // not with zero.
  const int live_before_ = dd::LiveObjects();
};

TEST_F(DirectDrawTest, AttachmentsLiveUntilTheirHolderGoesAndTheObjectTakesEverythingWithIt) {
  auto object = Create();
  ASSERT_EQ(object->SetCooperativeLevel(7, dd::kLevelNormal), dd::kOk);
  std::shared_ptr<dd::Surface> primary;
  std::shared_ptr<dd::Clipper> clipper;
  ASSERT_EQ(object->CreateSurface(PrimaryDesc(), primary), dd::kOk);
  ASSERT_EQ(object->CreateClipper(clipper), dd::kOk);
  ASSERT_EQ(primary->SetClipper(clipper), dd::kOk);

  // Release gives up the caller's hold only. The clipper dies later, when the primary that it is
  // attached to is released.
  EXPECT_EQ(clipper->Release(), dd::kOk);  // the surface still holds it
  EXPECT_TRUE(clipper->Alive());
  EXPECT_EQ(primary->Release(), dd::kOk);
  EXPECT_FALSE(clipper->Alive());
  // The shared pointer still keeps the C++ object, so the call can be made, but a released object
  // answers it with an error.
  EXPECT_EQ(clipper->SetHWnd(7), dd::kErrInvalidObject);

  std::shared_ptr<dd::Surface> back;
  ASSERT_EQ(object->CreateSurface(OffscreenDesc(128, 128), back), dd::kOk);
  // Releasing the parent ends back too, though it was never released itself.
  EXPECT_EQ(object->Release(), dd::kOk);
  EXPECT_FALSE(back->Alive());
  EXPECT_EQ(dd::LiveObjects(), live_before_);
}

TEST_F(DirectDrawTest, OnePrimaryPerObjectAndFlippingNeedsTheExclusiveLevel) {
  auto object = Create();
  std::shared_ptr<dd::Surface> primary, second;
  // The checks come in steps: without a level no surface is made, the normal level allows a plain
  // primary, and a flipping chain needs more.
  EXPECT_EQ(object->CreateSurface(PrimaryDesc(), primary), dd::kErrNoCooperativeLevelSet);
  ASSERT_EQ(object->SetCooperativeLevel(7, dd::kLevelNormal), dd::kOk);
  const dd::SurfaceDesc chain = ChainDesc();
  EXPECT_EQ(object->CreateSurface(chain, primary), dd::kErrNoExclusiveMode);
  ASSERT_EQ(object->CreateSurface(PrimaryDesc(), primary), dd::kOk);
  EXPECT_EQ(object->CreateSurface(PrimaryDesc(), second), dd::kErrPrimarySurfaceAlreadyExists);
  // Releasing the first primary frees the single place, so the same request that just failed now
  // succeeds.
  primary->Release();
  EXPECT_EQ(object->CreateSurface(PrimaryDesc(), second), dd::kOk);
  dd::SurfaceDesc desc;
  second->GetSurfaceDesc(desc);
  EXPECT_EQ(desc.width, 1024);  // the display's size
  EXPECT_EQ(second->IsLost(), dd::kOk);
}

TEST_F(DirectDrawTest, DisplayModeNeedsExclusiveLevelAndAListedModeAndComesBackOnRelease) {
  auto object = Create();
  auto other = Create();
  EXPECT_EQ(object->SetDisplayMode(640, 480, 32), dd::kErrNoExclusiveMode);
  const uint32_t exclusive = dd::kLevelExclusive | dd::kLevelFullScreen;
  // The exclusive level needs a window, so a zero handle is refused even with the right flags.
  EXPECT_EQ(object->SetCooperativeLevel(0, exclusive), dd::kErrInvalidParams);
  ASSERT_EQ(object->SetCooperativeLevel(7, exclusive), dd::kOk);
  // The exclusive level is shared between objects: while one holds it, another cannot have it,
  // even for a different window.
  EXPECT_EQ(other->SetCooperativeLevel(8, exclusive), dd::kErrExclusiveModeAlreadySet);
  EXPECT_EQ(object->SetDisplayMode(640, 480, 24), dd::kErrInvalidMode);
  ASSERT_EQ(object->SetDisplayMode(640, 480, 32), dd::kOk);
  EXPECT_EQ(dd::CurrentDisplayMode(), (plat::DisplayModeInfo{640, 480, 32, 60}));

  const dd::SurfaceDesc chain = ChainDesc();
  std::shared_ptr<dd::Surface> primary, back;
  ASSERT_EQ(object->CreateSurface(chain, primary), dd::kOk);
  ASSERT_EQ(primary->GetAttachedSurface(dd::kCapsBackBuffer, back), dd::kOk);
  dd::SurfaceDesc desc;
  // The back buffer was given no size and follows the new mode, 640 wide.
  back->GetSurfaceDesc(desc);
  EXPECT_EQ(desc.width, 640);

  // The release does two things checked below: it puts the display mode back and gives up the
  // exclusive level.
  object->Release();
  EXPECT_FALSE(dd::DisplayModeChanged());
  EXPECT_EQ(other->SetCooperativeLevel(8, exclusive), dd::kOk);  // the exclusive level is free again
  other->Release();
  EXPECT_EQ(dd::LiveObjects(), live_before_);
}

TEST_F(DirectDrawTest, PalettesAttachOnlyToPaletteSurfaces) {
  // Set before the primary is created, which then has 8 bits a pixel and can take a palette.
  facts_->depth = 8;
  auto object = Create();
  ASSERT_EQ(object->SetCooperativeLevel(7, dd::kLevelNormal), dd::kOk);
  std::shared_ptr<dd::Surface> primary;
  std::shared_ptr<dd::Palette> palette;
  ASSERT_EQ(object->CreateSurface(PrimaryDesc(), primary), dd::kOk);
  ASSERT_EQ(object->CreatePalette({}, palette), dd::kOk);
  EXPECT_EQ(primary->SetPalette(palette), dd::kOk);

  // The object and palette stay the same. Only the depth differs for the surface made next, and
  // that is enough for the palette to be refused.
  facts_->depth = 32;
  std::shared_ptr<dd::Surface> deep;
  ASSERT_EQ(object->CreateSurface(OffscreenDesc(4, 4), deep), dd::kOk);
  EXPECT_EQ(deep->SetPalette(palette), dd::kErrInvalidPixelFormat);
  object->Release();
}

TEST_F(DirectDrawTest, InjectedFaultsHitTheNamedOrTheNthCallOnce) {
  // The second call of that name gets the given code. The first and third succeed, so a fault is
  // used up once it has struck.
  dd::InjectFault({"DirectDraw.SetCooperativeLevel", 2, 0x88760099u});
  auto object = Create();
  EXPECT_EQ(object->SetCooperativeLevel(7, dd::kLevelNormal), dd::kOk);
  EXPECT_EQ(object->SetCooperativeLevel(7, dd::kLevelNormal), 0x88760099u);
  EXPECT_EQ(object->SetCooperativeLevel(7, dd::kLevelNormal), dd::kOk);

  // Counting starts at this point: the third call from here fails and the fourth works again. A
  // fault without a code of its own gives kErrGeneric.
  dd::InjectFault({"", 3});
  EXPECT_EQ(object->QueryInterface(2), dd::kOk);
  EXPECT_EQ(object->QueryInterface(2), dd::kOk);
  EXPECT_EQ(object->QueryInterface(2), dd::kErrGeneric);
  EXPECT_EQ(object->QueryInterface(2), dd::kOk);
  EXPECT_EQ(dd::CallLog().front(), "DirectDrawCreate");
  object->Release();
}

}  // namespace
