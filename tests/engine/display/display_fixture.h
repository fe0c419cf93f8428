/*
 * Supplies the display component tests with a form that writes down requests, a fake machine, a
 * temporary game folder and an ending that merely counts. The component's state, the shell ports
 * and the game folder are global, so SetUp installs them and TearDown puts them back for the next
 * test. Log and FailureLine form a pair: one reads the log's bytes, the other builds the bytes
 * expected.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/text.h"
#include "engine/display/display_component.h"
#include "engine/display/display_log.h"
#include "engine/display/display_component_state.h"
#include "engine/ports.h"
#include "platform/fake_system_facts.h"
#include "platform/game_dir.h"
#include "platform/temp_dir.h"

namespace k3test {

// A form that records what the component asks of it.
class FakeForm : public TDDDDHost {
 public:
  plat::dd::WindowId handle = 0x51;
  bool active = true;
  int client_width = 600;
  int client_height = 467;
  // Requests are kept in call order as plain text, so the last entry is the latest thing asked of
  // the form.
  std::vector<std::string> requests;

  plat::dd::WindowId Handle() const override { return handle; }
  bool IsActiveWindow() const override { return active; }
  int ClientWidth() const override { return client_width; }
  int ClientHeight() const override { return client_height; }
  void SetBounds(int l, int t, int w, int h) override {
    requests.push_back("bounds " + std::to_string(l) + " " + std::to_string(t) + " " + std::to_string(w) + " " +
                       std::to_string(h));
  }
  void ShowForm() override { requests.push_back("show"); }
  void HideForm() override { requests.push_back("hide"); }
  void BringToFront() override { requests.push_back("front"); }
  void RedrawFrame() override { requests.push_back("frame"); }
};

// Fake machine, a private game folder for the log, and an ending that only counts.
class DisplayComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before the folder is replaced, or TearDown would have nothing to go back to.
    saved_dir_ = plat::GameDir();
    plat::SetGameDir(dir_.path());
    ResetDisplayComponentState();
    // The port captures this fixture, so TearDown clears it before the fixture is destroyed.
    ShellPort.EndProgram = [this] { ++endings_; };
  }
  void TearDown() override {
    ClearShellPorts();
    ResetDisplayComponentState();
    plat::SetGameDir(saved_dir_);
  }
  std::string Log() const { return ReadFileBytes(dir_.File("dddd.debug")); }
  // The log line for a failure text and code, as CP932 bytes.
  static std::string FailureLine(int number, const std::string& text, const char* code) {
    char head[32];
    // The precision pads the number with zeros to five digits, so 1 becomes debug#00001.
    std::snprintf(head, sizeof head, "debug#%.5d ... ", number);
    return head + text + "(Error Code(" + code + "))\r\n";
  }

  ScopedFakeFacts facts_;
  TempDir dir_;
  std::string saved_dir_;
  int endings_ = 0;
  FakeForm form_;
};

}  // namespace k3test
