/*
 * Makes one form the application's main form for the length of a test and feeds it mouse events.
 * The helpers all end in Mouse, which stamps an event with the test's clock, schedules it on the
 * headless backend and runs the loop, so the handlers have run by the time it returns. Watch makes
 * controls append to the shared log, which tests compare with the order they expect.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/controls/controls.h"
#include "support/headless.h"

namespace k3test {

// A 600x467 main form on the message loop, and mouse input fed through the
// loop as the player's would be.
class FormTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    form.SetBounds(0, 0, 600, 467);
    form.AttachToLoop();
    plat::ctl::SetMainForm(&form);
  }
  void TearDown() override {
    // The form is a member and dies after TearDown, so the application's pointer to it is cleared
    // first.
    plat::ctl::SetMainForm(nullptr);
    HeadlessTest::TearDown();
  }

  void Mouse(plat::EventType type, int x, int y, plat::MouseButton b = plat::MouseButton::Left) {
    plat::Event e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.button = b;
    e.time = now();
    backend().Schedule(e);
    plat::App().ProcessMessages();
  }
  void Down(int x, int y, plat::MouseButton b = plat::MouseButton::Left) { Mouse(plat::EventType::MouseDown, x, y, b); }
  void Up(int x, int y, plat::MouseButton b = plat::MouseButton::Left) { Mouse(plat::EventType::MouseUp, x, y, b); }
  void Move(int x, int y) { Mouse(plat::EventType::MouseMove, x, y); }
  void ClickAt(int x, int y, plat::MouseButton b = plat::MouseButton::Left) {
    Down(x, y, b);
    Up(x, y, b);
  }

  // Logs "<name>.<event>" for the usual events of a control.
  void Watch(plat::ctl::Control& c) {
    // These assignments replace earlier handlers, and a test that sets its own afterwards loses
    // the log entry for that event.
    c.OnClick = [this](plat::ctl::Control& s) { log.push_back(s.Name() + ".click"); };
    c.OnEnter = [this](plat::ctl::Control& s) { log.push_back(s.Name() + ".enter"); };
    c.OnExit = [this](plat::ctl::Control& s) { log.push_back(s.Name() + ".exit"); };
    c.OnMouseDown = [this](plat::ctl::Control& s, plat::MouseButton, uint32_t, int x, int y) {
      log.push_back(s.Name() + ".down " + std::to_string(x) + "," + std::to_string(y));
    };
    c.OnMouseUp = [this](plat::ctl::Control& s, plat::MouseButton, uint32_t, int x, int y) {
      log.push_back(s.Name() + ".up " + std::to_string(x) + "," + std::to_string(y));
    };
  }

  plat::ctl::Form form{"Form1"};
  std::vector<std::string> log;
};

}  // namespace k3test
