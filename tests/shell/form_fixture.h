#pragma once
// The main form as start-up leaves it (control tables filled, faces ready),
// with every port installed and the input with the menus: screens are driven
// by their handlers, by scheduled clicks while they wait, or by idle passes
// with a key held.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/session_state.h"
#include "data/state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/panels/panel_state.h"
#include "platform/application.h"
#include "platform/input_state.h"
#include "shell/install_ports.h"
#include "shell/main_form.h"
#include "support/headless.h"
#include "support/player.h"

namespace k3test {

class FormTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    CreateGameBitmaps();
    form = std::make_unique<TForm1>();
    Form1 = form.get();
    plat::ctl::SetMainForm(form.get());
    form->AttachToLoop();
    form->OnPaint = PresentBackBuffer;
    form->InitControlTables();
    Panels.ButtonFacesReady = 1;
    InstallAllPorts();
    Session.InputMode = TInputMode::Menu;
  }
  void TearDown() override {
    plat::ctl::SetMainForm(nullptr);
    Form1 = nullptr;
    form.reset();
    HeadlessTest::TearDown();
  }

  // A character of `kind` at `level` in unit slot `slot`, HP and MP full.
  static TUnitSlot& Place(int slot, int kind, int level = 10) {
    TUnitSlot& u = Game.Units[size_t(slot)];
    u.SlotKind = kind;
    u.SlotLevel = level;
    u.SlotName = "K" + std::to_string(kind);
    u.SlotMaxHP = u.SlotHP = 100 * level;
    u.SlotMaxMP = u.SlotMP = 10 * level;
    u.SlotMagic = level;
    return u;
  }

  void ClickAt(uint32_t ms, const plat::ctl::Control& control) {
    backend().ScheduleAction(start_time_ + ms, [this, &control] { ClickControl(backend(), control); });
  }
  void At(uint32_t ms, std::function<void()> fn) { backend().ScheduleAction(start_time_ + ms, std::move(fn)); }

  // One idle pass with the key held, as a player holds it.
  void PassWithKey(int vk) {
    Hold(vk, true);
    bool done = true;
    form->ApplicationIdle(done);
    Hold(vk, false);
  }
  static void Hold(int vk, bool down) {
    plat::Event e;
    e.type = down ? plat::EventType::KeyDown : plat::EventType::KeyUp;
    e.vk = vk;
    plat::Input().Apply(e);
  }
  std::string Focused() const {
    const plat::ctl::Control* c = form->ActiveControl();
    return c ? c->Name() : "(form)";
  }

  // A rectangle of the back buffer, to compare pictures drawn into it.
  static std::vector<uint32_t> Area(int x, int y, int w, int h) {
    std::vector<uint32_t> out;
    for (int j = y; j < y + h; ++j) {
      for (int i = x; i < x + w; ++i) out.push_back(Gfx.BackBuffer.Row(j)[i]);
    }
    return out;
  }

  std::unique_ptr<TForm1> form;
};

}  // namespace k3test
