#pragma once
// The main form on the headless machine as start-up leaves it before the
// title: panels parked and hidden, the panel backdrop and the screen holding
// pictures of their own, faces ready, the panel engine installed.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "data/session_state.h"
#include "data/saves/save_ports.h"
#include "engine/install_ports.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/input/input_poll.h"
#include "engine/panels/panel_install.h"
#include "engine/panels/panel_state.h"
#include "engine/text/text_state.h"
#include "engine/timing/timing_state.h"
#include "platform/application.h"
#include "platform/bitmap.h"
#include "shell/main_form.h"
#include "engine/ports.h"
#include "shell/install_ports.h"
#include "support/headless.h"
#include "support/player.h"

namespace k3test {

// Stripes that differ at every pixel from their neighbours' rows, so that any
// pixel drawn over or copied from the wrong place shows.
inline void PaintStripes(plat::Bitmap& b, uint32_t seed) {
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x) {
      const int stripe = ((x + 2 * y) / 9) % 3;
      b.Row(y)[x] = plat::PixelRGB(int((40 + x + seed) % 200), int((60 + y * 3 + seed) % 200), 60 + stripe * 50);
    }
  }
}

class PanelTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    CreateGameBitmaps();
    form = std::make_unique<TForm1>();
    form->AttachToLoop();
    form->OnPaint = PresentBackBuffer;
    plat::ctl::SetMainForm(form.get());
    ParkPanels();
    PaintStripes(Gfx.PanelBackdrop, 0);
    PaintStripes(Gfx.BackBuffer, 97);
    Panels.ButtonFacesReady = 1;
    InstallEnginePorts();
    WirePanelButtons();
  }
  void TearDown() override {
    ResetAllPorts();
    plat::ctl::SetMainForm(nullptr);
    form.reset();
    HeadlessTest::TearDown();
  }

  void ParkPanels() {
    for (plat::ctl::Control* c : form->Children()) {
      if (!dynamic_cast<TZtTransparent*>(c)) continue;
      c->Hide();
      c->SetTop(-9999);
    }
    form->BAH.Hide();
  }

  // What the idle handler does while the continue cursor is up: any confirm,
  // cancel or direction posts MenuResult 1. Otherwise it waits for input.
  void UseContinueCursorIdle() {
    plat::App().on_idle = [this](bool& done) {
      done = true;
      if (!form->B5H.Visible()) return;
      PollInput();
      const TInputBlock& b = Inputs.InputBlock;
      if (b.Confirm || b.Cancel || b.MoveDX || b.MoveDY) {
        Session.MenuResult = 1;
        done = false;  // the waiting loop looks at once
      }
    };
  }

  // A key held from `from` to `to` ms after the start.
  void HoldKey(int vk, uint32_t from, uint32_t to) {
    KeyAt(from, vk, true);
    KeyAt(to, vk, false);
  }
  void TapKey(int vk, uint32_t at) { HoldKey(vk, at, at + 30); }

  // The right mouse button pressed (or let go) over the game area `ms` after the start.
  void RightButtonAt(uint32_t ms, bool down) {
    plat::Event e;
    e.type = down ? plat::EventType::MouseDown : plat::EventType::MouseUp;
    e.button = plat::MouseButton::Right;
    e.x = 300;
    e.y = 300;
    backend().ScheduleAfterStart(ms, e);
  }
  // A left click at the middle of a control where it stands `ms` after the start.
  void ClickAt(uint32_t ms, const plat::ctl::Control& control) {
    backend().ScheduleAction(start_time_ + ms, [this, &control] { ClickControl(backend(), control); });
  }
  // The game's quit at `ms` after the start.
  void QuitAt(uint32_t ms) {
    plat::Event e;
    e.type = plat::EventType::Quit;
    backend().ScheduleAfterStart(ms, e);
  }

  // The last presented frame's pixel (form coordinates).
  uint32_t Shown(int x, int y) {
    return backend().last_frame()[size_t(y) * size_t(backend().last_frame_width()) + size_t(x)];
  }

  std::unique_ptr<TForm1> form;
};

}  // namespace k3test
