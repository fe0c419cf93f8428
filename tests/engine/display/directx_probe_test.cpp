/*
 * Runs ProbeDXVersion against a faked machine and checks the version and platform it returns, the
 * debug text it emits and that nothing stays loaded, alive or switched. A table row gives the
 * operating system, the state of the two libraries and at most one display call that fails. The
 * facts, the fault and the count of live objects have to be in place before the probe is called. A
 * last test reads the call log to show that one answer is reached without the display library.
 */
#include "engine/display/directx_probe.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ddraw.h"
#include "platform/debug_output.h"
#include "platform/fake_system_facts.h"

namespace {

namespace dd = plat::dd;

// kNone keeps the library off the machine, kNoFunction lists it with an empty set of exports, and
// kFull gives it the one function the probe looks up.
enum Lib { kNone, kNoFunction, kFull };

struct ProbeCase {
  const char* name;
  // Without a value the machine reports no version, and the probe then answers 0 for both results.
  std::optional<plat::OsVersionInfo> os;
  Lib ddraw;
  Lib dinput;
  const char* fault;  // a display call that fails, or ""
  int version;
  int platform;
  const char* debug_output;
};

constexpr plat::OsVersionInfo kWin95{plat::kPlatformWin9x, 4, 0, 950};
constexpr plat::OsVersionInfo kNt351{plat::kPlatformNT, 3, 51, 1057};
constexpr plat::OsVersionInfo kNt4{plat::kPlatformNT, 4, 0, 1381};
constexpr plat::OsVersionInfo kNt5{plat::kPlatformNT, 5, 0, 2195};

class ProbeTest : public ::testing::TestWithParam<ProbeCase> {
 protected:
  void SetUp() override {
    // The hook is global and captures this fixture, so TearDown has to clear it before the fixture
    // goes. Text is appended, so the comparison covers everything written during the probe.
    plat::DebugOutputCapture = [this](std::string_view text) { output_ += text; };
  }
  void TearDown() override { plat::DebugOutputCapture = nullptr; }
  k3test::ScopedFakeFacts facts_;
  std::string output_;
};

void AddLibrary(k3test::FakeSystemFacts& facts, const char* name, Lib lib, const char* function) {
  if (lib == kNone) return;
  facts.libraries[name] = lib == kFull ? std::set<std::string>{function} : std::set<std::string>{};
}

TEST_P(ProbeTest, AnswersByTheDecisionTable) {
  const ProbeCase& c = GetParam();
  facts_->version = c.os;
  AddLibrary(facts_.get(), "DDRAW.DLL", c.ddraw, "DirectDrawCreate");
  AddLibrary(facts_.get(), "DINPUT.DLL", c.dinput, "DirectInputCreateA");
  if (*c.fault) dd::InjectFault({c.fault});
  const int live = dd::LiveObjects();

  // Starting at -1 shows that the probe writes both results even where the answer is 0.
  int version = -1, platform = -1;
  ProbeDXVersion(version, platform);
  EXPECT_EQ(version, c.version);
  EXPECT_EQ(platform, c.platform);
  EXPECT_EQ(output_, c.debug_output);
  // It never changes the display and leaves nothing loaded or alive.
  EXPECT_FALSE(dd::DisplayModeChanged());
  EXPECT_EQ(*facts_->open_libraries, 0);
  EXPECT_EQ(dd::LiveObjects(), live);
}

// On NT 4 DirectInput alone decides between 0x200 and 0x300. On Win95 the first step that fails
// fixes the answer: no second interface leaves 0x100, no DirectInput 0x200, no third surface
// interface 0x300. A failing cooperative level or primary surface gives 0 but keeps platform 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeTest,
    ::testing::Values(
        ProbeCase{"NoVersion", std::nullopt, kFull, kFull, "", 0, 0, ""},
        ProbeCase{"Nt351", kNt351, kFull, kFull, "", 0, 2, ""},
        ProbeCase{"Nt4WithDirectInput", kNt4, kNone, kFull, "", 0x300, 2, ""},
        ProbeCase{"Nt4WithoutDirectInput", kNt4, kFull, kNone, "", 0x200, 2, "Couldn't LoadLibrary DInput\r\n"},
        ProbeCase{"Nt4DirectInputWithoutCreate", kNt4, kFull, kNoFunction, "", 0x200, 2,
                  "Couldn't GetProcAddress DInputCreate\r\n"},
        ProbeCase{"Nt5", kNt5, kFull, kFull, "", 0x500, 2, ""},
        ProbeCase{"Nt5WithoutDirectDraw", kNt5, kNone, kFull, "", 0, 0, "Couldn't LoadLibrary DDraw\r\n"},
        ProbeCase{"Win95", kWin95, kFull, kFull, "", 0x500, 1, ""},
        ProbeCase{"Win95DirectDrawWithoutCreate", kWin95, kNoFunction, kFull, "", 0, 0,
                  "Couldn't LoadLibrary DDraw\r\n"},
        ProbeCase{"Win95CreateFails", kWin95, kFull, kFull, "DirectDrawCreate", 0, 0, "Couldn't create DDraw\r\n"},
        ProbeCase{"Win95NoSecondInterface", kWin95, kFull, kFull, "DirectDraw.QueryInterface", 0x100, 1,
                  "Couldn't QI DDraw2\r\n"},
        ProbeCase{"Win95WithoutDirectInput", kWin95, kFull, kNone, "", 0x200, 1, "Couldn't LoadLibrary DInput\r\n"},
        ProbeCase{"Win95LevelFails", kWin95, kFull, kFull, "DirectDraw.SetCooperativeLevel", 0, 1,
                  "Couldn't Set coop level\r\n"},
        ProbeCase{"Win95NoPrimarySurface", kWin95, kFull, kFull, "DirectDraw.CreateSurface", 0, 1,
                  "Couldn't CreateSurface\r\n"},
        ProbeCase{"Win95NoThirdSurfaceInterface", kWin95, kFull, kFull, "Surface.QueryInterface", 0x300, 1, ""}),
    [](const ::testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.name); });

// DirectDraw is present and complete here, so the empty call log comes from the probe's choice and
// not from a missing library.
TEST(ProbeNtTest, VersionFourNeverTouchesTheDisplayLibrary) {
  k3test::ScopedFakeFacts facts;
  facts->version = kNt4;
  AddLibrary(facts.get(), "DDRAW.DLL", kFull, "DirectDrawCreate");
  AddLibrary(facts.get(), "DINPUT.DLL", kFull, "DirectInputCreateA");
  int version = 0, platform = 0;
  ProbeDXVersion(version, platform);
  EXPECT_EQ(version, 0x300);
  EXPECT_TRUE(dd::CallLog().empty());
}

}  // namespace
