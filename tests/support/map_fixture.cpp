/*
 * Builds map source against the fixture script's label table and puts the image where the fixture
 * game looks for its map.
 */
#include "support/map_fixture.h"

#include <stdexcept>
#include <string>

#include "platform/files.h"
#include "scenario/field/map_file.h"

namespace k3test {

MapBuild WriteMapFixture(const ScriptFixture& script, std::string_view map_source) {
  MapBuild build = BuildMapFile(map_source, script.script().labels);
  // A failed build writes nothing and reports every builder error at once.
  if (!build.ok()) {
    std::string all = "fixture map does not build:";
    for (const auto& e : build.errors) all += "\n  line " + std::to_string(e.line) + ": " + e.message;
    throw std::runtime_error(all);
  }
  plat::ReplaceFileAtomically(script.path(kMapFileName), build.image);
  return build;
}

}  // namespace k3test
