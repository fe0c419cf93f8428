#pragma once
#include <string>
#include <vector>

namespace plat::font_detail {

// A face file that fontconfig offers for a name.
struct FaceCandidate {
  std::string file;
  int index = 0;
  std::string family;  // UTF-8, as fontconfig names it
};

// The faces to try for a face name (UTF-8), best first: the face of that very
// name when the machine has it, then the IPA faces that stand in for the old
// Japanese faces (mincho names get the mincho face, proportional names the
// proportional one), then whatever fontconfig likes best for Japanese.
// Coverage and styles are the caller's to check: a substitute may lack the
// glyphs, and fontconfig reports a bold it would only make up.
std::vector<FaceCandidate> FaceCandidates(const std::string& utf8_name, bool bold, bool italic);

// The stand-in families for a name, in the order they are tried.
std::vector<std::string> FallbackFamilies(const std::string& utf8_name);

}  // namespace plat::font_detail
