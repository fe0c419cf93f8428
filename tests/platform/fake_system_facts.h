/*
 * Lets a test stand in for the machine: public fields hold the answers, and the overriding methods
 * hand them back when platform code asks. ScopedFakeFacts installs such an object for the length
 * of a scope, and the test edits its fields through the guard while platform code reads the same
 * object. Libraries handed out share one open counter with the fake, so a test can check that they
 * were released.
 */
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ddraw.h"
#include "platform/system_facts.h"

namespace k3test {

// A machine described by the test. Library names are matched as given.
class FakeSystemFacts : public plat::SystemFacts {
 public:
  // Setting this to nullopt makes OsVersion report no version at all.
  std::optional<plat::OsVersionInfo> version = plat::OsVersionInfo{};
  std::vector<plat::DisplayModeInfo> modes = {{640, 480, 16, 60}, {640, 480, 32, 60}, {800, 600, 32, 60}};
  int depth = 32;
  int frequency = 60;
  bool palette = false;
  plat::ScreenSize screen{1024, 768};
  std::map<std::string, std::set<std::string>> libraries;
  // Libraries loaded and not yet released.
  std::shared_ptr<int> open_libraries = std::make_shared<int>(0);

  std::optional<plat::OsVersionInfo> OsVersion() const override { return version; }
  std::vector<plat::DisplayModeInfo> DisplayModes() const override { return modes; }
  int DesktopDepth() const override { return depth; }
  int DesktopFrequency() const override { return frequency; }
  bool PaletteDesktop() const override { return palette; }
  plat::ScreenSize Screen() const override { return screen; }

  std::unique_ptr<plat::LoadedLibrary> LoadLibrary(const std::string& name) const override {
    auto it = libraries.find(name);
    if (it == libraries.end()) return nullptr;
    // The library gets its own copy of the function set, so later edits to the map do not reach
    // it, and its own share of the counter, so it can still count down if it outlives the fake.
    return std::make_unique<Library>(it->second, open_libraries);
  }

 private:
  class Library : public plat::LoadedLibrary {
   public:
    Library(std::set<std::string> functions, std::shared_ptr<int> open)
        : functions_(std::move(functions)), open_(std::move(open)) {
      ++*open_;
    }
    ~Library() override { --*open_; }
    bool HasFunction(const std::string& name) const override { return functions_.count(name) != 0; }

   private:
    std::set<std::string> functions_;
    std::shared_ptr<int> open_;
  };
};

// Installs fake facts for one test and a clean display system; the real facts come back after.
class ScopedFakeFacts {
 public:
  ScopedFakeFacts() {
    auto facts = std::make_unique<FakeSystemFacts>();
    // Taken before the move, which leaves facts null.
    facts_ = facts.get();
    plat::SetFacts(std::move(facts));
    plat::dd::ResetDirectDrawSystem();
  }
  ~ScopedFakeFacts() {
    // The display system is reset while the fake is still installed; the facts go last, the
    // reverse of the constructor.
    plat::dd::ResetDirectDrawSystem();
    plat::ResetFacts();
  }
  ScopedFakeFacts(const ScopedFakeFacts&) = delete;
  ScopedFakeFacts& operator=(const ScopedFakeFacts&) = delete;
  FakeSystemFacts* operator->() { return facts_; }
  FakeSystemFacts& get() { return *facts_; }

 private:
  // Borrowed: the owning pointer went to plat::SetFacts.
  FakeSystemFacts* facts_;
};

}  // namespace k3test
