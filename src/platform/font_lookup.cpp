/*
 * Asks fontconfig for the face files that could serve a Japanese font name and returns them in
 * order of preference. Each family becomes a query that is matched on its own, and an answer
 * counts only if it really carries the family asked for. The last query names no family and
 * accepts any match that has a file. Nothing is opened here, so the caller walks the list until a
 * file proves usable.
 */
#include "platform/font_lookup.h"

#include <fontconfig/fontconfig.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

namespace plat::font_detail {
namespace {

// Taking each byte as unsigned char keeps UTF-8 bytes above 0x7F in the range std::tolower
// accepts.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

bool Contains(const std::string& haystack, const char* needle) { return haystack.find(needle) != std::string::npos; }

bool LoadFontconfig() {
#if defined(__SANITIZE_ADDRESS__)
  // fontconfig loses a few bytes for good while it parses the system's
  // configuration; that is its own, once per program, and not worth a report.
  __lsan::ScopedDisabler not_ours;
#endif
  return FcInit() == FcTrue;
}

bool InitFontconfig() {
  // The static runs the start-up once and remembers its result, so a failure is not retried.
  static const bool ok = LoadFontconfig();
  return ok;
}

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// Japanese is asked for explicitly, so the answer never depends on the
// locale the game was started in.
Pattern MakeQuery(const std::string* family, bool bold, bool italic) {
  Pattern query(FcPatternCreate());
  if (family) FcPatternAddString(query.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family->c_str()));
  FcPatternAddString(query.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddBool(query.get(), FC_SCALABLE, FcTrue);
  if (bold) FcPatternAddInteger(query.get(), FC_WEIGHT, FC_WEIGHT_BOLD);
  if (italic) FcPatternAddInteger(query.get(), FC_SLANT, FC_SLANT_ITALIC);
  // fontconfig expects both substitutions, the configured rules and then the defaults, before a
  // pattern is matched.
  FcConfigSubstitute(nullptr, query.get(), FcMatchPattern);
  FcDefaultSubstitute(query.get());
  return query;
}

bool HasFamily(FcPattern* match, const std::string& family) {
  const std::string wanted = Lower(family);
  FcChar8* value = nullptr;
  // A face can list several family names, such as a Japanese and an English one, so each is
  // compared, ignoring letter case.
  for (int n = 0; FcPatternGetString(match, FC_FAMILY, n, &value) == FcResultMatch; ++n) {
    if (Lower(reinterpret_cast<const char*>(value)) == wanted) return true;
  }
  return false;
}

// The strings belong to the pattern, so they are copied before Match destroys it. The index stays
// 0 when the pattern has none.
FaceCandidate Describe(FcPattern* match) {
  FaceCandidate c;
  FcChar8* text = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &text) == FcResultMatch) c.file = reinterpret_cast<const char*>(text);
  if (FcPatternGetString(match, FC_FAMILY, 0, &text) == FcResultMatch) c.family = reinterpret_cast<const char*>(text);
  FcPatternGetInteger(match, FC_INDEX, 0, &c.index);
  return c;
}

// fontconfig always answers with something; only a face of the asked family
// counts here (an empty family asks for the best Japanese face).
std::optional<FaceCandidate> Match(const std::string* family, bool bold, bool italic) {
  Pattern query = MakeQuery(family, bold, italic);
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(nullptr, query.get(), &result));
  if (!match || result != FcResultMatch) return std::nullopt;
  if (family && !HasFamily(match.get(), *family)) return std::nullopt;
  FaceCandidate c = Describe(match.get());
  // Without a file there is nothing for FreeType to open.
  if (c.file.empty()) return std::nullopt;
  return c;
}

}  // namespace

std::vector<std::string> FallbackFamilies(const std::string& utf8_name) {
  const std::string name = Lower(utf8_name);
  // Lower leaves full-width letters as they are, so the full-width Ｐ is searched for directly. "ＭＳ
  // Ｐ明朝" sets both flags and starts with IPAPMincho, while "ＭＳ ゴシック" sets neither and starts with
  // IPAGothic. The combined case must be tested first, or the plain mincho case would catch it.
  const bool mincho = Contains(name, "明朝") || Contains(name, "mincho");
  const bool proportional = Contains(name, "Ｐ") || Contains(name, "pgothic") || Contains(name, "pmincho");
  if (mincho && proportional) return {"IPAPMincho", "IPAMincho", "IPAPGothic", "IPAGothic"};
  if (mincho) return {"IPAMincho", "IPAGothic"};
  if (proportional) return {"IPAPGothic", "IPAGothic"};
  return {"IPAGothic", "IPAMincho"};
}

std::vector<FaceCandidate> FaceCandidates(const std::string& utf8_name, bool bold, bool italic) {
  std::vector<FaceCandidate> out;
  if (!InitFontconfig()) return out;
  auto add = [&](std::optional<FaceCandidate> c) {
    if (!c) return;
    // Several queries can end at the same face; the first mention keeps its better place. The
    // index counts as well, because one collection file holds several faces.
    for (const auto& seen : out) {
      if (seen.file == c->file && seen.index == c->index) return;
    }
    out.push_back(*c);
  };
  if (!utf8_name.empty()) add(Match(&utf8_name, bold, italic));
  for (const std::string& family : FallbackFamilies(utf8_name)) add(Match(&family, bold, italic));
  add(Match(nullptr, bold, italic));
  return out;
}

}  // namespace plat::font_detail
