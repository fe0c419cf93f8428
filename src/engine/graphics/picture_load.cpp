/*
 * Turns a resource file name into a decoded bitmap or an opened help page. The extension picks the
 * route, and a missing or undecodable picture is reported on stderr and the message bar instead of
 * stopping the caller.
 */
#include "engine/graphics/picture_load.h"

#include <cctype>
#include <cstdio>

#include "data/session_state.h"
#include "data/text.h"
#include "engine/graphics/picture_state.h"
#include "engine/ports.h"
#include "engine/text/message_bar.h"
#include "engine/timing/timing_state.h"
#include "platform/image_decode.h"
#include "platform/resources.h"

namespace {

std::string Upper(std::string text) {
  // toupper is undefined for negative values, which bytes above 127 can be as plain char.
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void ReportUnloaded(const std::string& file_name, const std::string& why) {
  std::fprintf(stderr, "picture not loaded: %s (%s)\n", file_name.c_str(), why.c_str());
  ShowMessageLine("画像を読み込めません: "_sj + file_name);
}

}  // namespace

bool LoadResourceFile(const std::string& file_name, plat::Bitmap& target) {
  if (Session.QuitRequested == 1) return false;
  const std::string upper = Upper(file_name);
  // "Magic07.jpg" gives "JPG"; a name shorter than three characters is taken whole and fails the
  // next test.
  const std::string extension = upper.size() >= 3 ? upper.substr(upper.size() - 3) : upper;
  if (extension != "JPG" && extension != "BMP" && extension != "RTF") return false;
  const std::string name = plat::ResourceBaseName(upper);
  const auto data = plat::FindResource(name);
  if (!data) {
    ReportUnloaded(file_name, "no such resource");
    return false;
  }
  if (extension == "RTF") {
    LoadRichText(std::string(data->begin(), data->end()));
    // False even though the page was loaded, because target was not replaced.
    return false;
  }
  std::string error;
  const bool ok = extension == "JPG" ? plat::DecodeJpeg(*data, target, error) : plat::DecodeBmp(*data, target, error);
  if (!ok) ReportUnloaded(file_name, error);
  return ok;
}
