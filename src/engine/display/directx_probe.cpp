// The DirectX version probe, unit DXProbe.
#include "engine/display/directx_probe.h"

#include <memory>

#include "platform/ddraw.h"
#include "platform/debug_output.h"
#include "platform/scope_guard.h"
#include "platform/system_facts.h"

namespace dd = plat::dd;

namespace {

// True when DirectInput is there; otherwise its failure line is written.
bool DirectInputPresent() {
  auto dinput = plat::Facts().LoadLibrary("DINPUT.DLL");
  if (!dinput) {
    plat::OutputDebugText("Couldn't LoadLibrary DInput\r\n");
    return false;
  }
  if (!dinput->HasFunction("DirectInputCreateA")) {
    plat::OutputDebugText("Couldn't GetProcAddress DInputCreate\r\n");
    return false;
  }
  return true;
}

// Steps from the display library on; `platform` is already set.
void ProbeDisplayLibrary(int& version, int& platform) {
  auto ddraw = plat::Facts().LoadLibrary("DDRAW.DLL");
  // A library without the creation function counts as no library at all, with the same message and
  // result.
  if (!ddraw || !ddraw->HasFunction("DirectDrawCreate")) {
    plat::OutputDebugText("Couldn't LoadLibrary DDraw\r\n");
    version = 0;
    platform = 0;
    return;
  }
  std::shared_ptr<dd::DirectDraw> object;
  if (dd::DirectDrawCreate("", object) != dd::kOk) {
    plat::OutputDebugText("Couldn't create DDraw\r\n");
    version = 0;
    platform = 0;
    return;
  }
  // The object goes with the scope, on every way out.
  plat::OnScopeExit release([&] { object->Release(); });
  // The version is raised as each step succeeds, so an early return reports the last level
  // reached: without DirectInput it stays 0x200.
  version = 0x100;
  if (object->QueryInterface(2) != dd::kOk) {
    plat::OutputDebugText("Couldn't QI DDraw2\r\n");
    return;
  }
  version = 0x200;
  if (!DirectInputPresent()) return;
  version = 0x300;
  if (object->SetCooperativeLevel(0, dd::kLevelNormal) != dd::kOk) {
    plat::OutputDebugText("Couldn't Set coop level\r\n");
    // From here on a failure takes back the level already reached, because display libraries that
    // cannot do this are unusable. The platform stays as found.
    version = 0;
    return;
  }
  dd::SurfaceDesc desc;
  desc.caps = dd::kCapsPrimarySurface;
  std::shared_ptr<dd::Surface> primary;
  if (object->CreateSurface(desc, primary) != dd::kOk) {
    plat::OutputDebugText("Couldn't CreateSurface\r\n");
    version = 0;
    return;
  }
  // Without the third surface interface the answer remains 0x300.
  if (primary->QueryInterface(3) == dd::kOk) version = 0x500;
  primary->Release();
}

}  // namespace

void ProbeDXVersion(int& version, int& platform) {
  // Both results are cleared first, so an unreadable system version reports zeros.
  version = 0;
  platform = 0;
  const auto os = plat::Facts().OsVersion();
  if (!os) return;
  if (os->platform_id == plat::kPlatformNT) {
    platform = plat::kPlatformNT;
    // NT before 4 reports its platform with version 0. NT 4 is decided by DirectInput alone, 0x200
    // or 0x300, without creating a display object; later NT versions go through the same steps as
    // the Windows 95 family.
    if (os->major < 4) return;
    if (os->major == 4) {
      version = 0x200;
      if (DirectInputPresent()) version = 0x300;
      return;
    }
  } else {
    platform = plat::kPlatformWin9x;
  }
  ProbeDisplayLibrary(version, platform);
}
