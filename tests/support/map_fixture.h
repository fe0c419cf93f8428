#pragma once
#include <string_view>

#include "scenario/field/map_builder.h"
#include "support/script_fixture.h"

namespace k3test {

// Builds a map source (the map builder's, see scenario/field/map_builder.h)
// into KORVEN3D.MAP in the script fixture's game folder; "{LABEL}" events
// name the fixture script's labels. A source that does not build throws with
// the builder's messages.
//
//   k3test::ScriptFixture script("@2\nL3>MAP01;\n@DOOR\nA8;\n");
//   k3test::WriteMapFixture(script, "map 1\ndefault 0,1\nevent 3 4 {DOOR}\n");
MapBuild WriteMapFixture(const ScriptFixture& script, std::string_view map_source);

}  // namespace k3test
