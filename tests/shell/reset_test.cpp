// ResetGameState against every state struct the layers list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <type_traits>

#include "battle/layer_states.h"
#include "data/layer_states.h"
#include "effects/layer_states.h"
#include "engine/layer_states.h"
#include "scenario/layer_states.h"
#include "shell/layer_states.h"
#include "shell/reset.h"
#include "support/headless.h"

namespace {

using ResetGameStateTest = k3test::HeadlessTest;

// A value the start state does not hold.
int ChangedFrom(int start) { return start + 17; }

#define K3_ALL_LAYER_STATES(X) \
  K3_DATA_LAYER_STATES(X)      \
  K3_ENGINE_LAYER_STATES(X)    \
  K3_BATTLE_LAYER_STATES(X)    \
  K3_EFFECTS_LAYER_STATES(X)   \
  K3_SCENARIO_LAYER_STATES(X)  \
  K3_SHELL_LAYER_STATES(X)

// Each struct gets a changed member; the reset must bring every one back, so
// a struct a layer's reset leaves out keeps its change and fails here.
TEST_F(ResetGameStateTest, BringsBackTheStartValueOfEveryStateStruct) {
#define K3_WRITE_PROBE(instance, reset, probe) \
  instance.probe = ChangedFrom(std::remove_reference_t<decltype(instance)>{}.probe);
  K3_ALL_LAYER_STATES(K3_WRITE_PROBE)
#undef K3_WRITE_PROBE

  ResetGameState();

#define K3_CHECK_PROBE(instance, reset, probe)                                          \
  EXPECT_EQ(instance.probe, std::remove_reference_t<decltype(instance)>{}.probe) \
      << #instance "." #probe " kept the value written before the reset";
  K3_ALL_LAYER_STATES(K3_CHECK_PROBE)
#undef K3_CHECK_PROBE
}

// The lists are what the resets walk, so every state struct the layers
// declare (one `extern ...State Name;` each) must stand in one of them.
TEST(LayerStateLists, NameEveryStateStructTheLayersDeclare) {
  std::set<std::string> listed;
#define K3_LIST_NAME(instance, reset, probe) listed.insert(#instance);
  K3_ALL_LAYER_STATES(K3_LIST_NAME)
#undef K3_LIST_NAME
#define K3_LIST_EMPTY(instance)                                                         \
  static_assert(std::is_empty_v<decltype(instance)>, #instance " has members: give it a probe"); \
  listed.insert(#instance);
  K3_EFFECTS_LAYER_EMPTY_STATES(K3_LIST_EMPTY)
#undef K3_LIST_EMPTY
  const std::regex declaration(R"(^extern\s+\w+State\s+(\w+);)");
  std::set<std::string> declared;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(K3_SOURCE_DIR) + "/src")) {
    if (entry.path().extension() != ".h" || entry.path().string().find("/src/platform/") != std::string::npos) continue;
    std::ifstream file(entry.path());
    std::smatch m;
    for (std::string line; std::getline(file, line);) {
      if (std::regex_search(line, m, declaration)) declared.insert(m[1]);
    }
  }
  ASSERT_FALSE(declared.empty());
  EXPECT_EQ(declared, listed);
}

}  // namespace
