#include "picturegen/catalogue.h"

#include <cstdio>
#include <fstream>
#include <set>

#include "platform/image_encode.h"
#include "platform/resources.h"

namespace picgen {
namespace {

bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::vector<uint8_t> Encode(const Picture& picture, const plat::Bitmap& bitmap) {
  if (EndsWith(picture.file_name, ".jpg")) return plat::EncodeJpeg(bitmap, 90);
  if (EndsWith(picture.file_name, ".bmp")) return plat::EncodeBmp(bitmap);
  return {};
}

}  // namespace

std::string Code3(int code) {
  char text[16];
  std::snprintf(text, sizeof text, "%03d", code);
  return text;
}

std::string CodeName(const std::string& family, int code) {
  std::string name = family;
  name += Code3(code);
  return name;
}

Pictures AllPictures() {
  Pictures pictures;
  AddCharacterPictures(pictures);
  AddMonsterPictures(pictures);
  AddMapPictures(pictures);
  AddSceneryPictures(pictures);
  AddEffectPictures(pictures);
  return pictures;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!file) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

bool WritePictures(const Pictures& pictures, const std::string& dir, std::string& error) {
  std::set<std::string> names;
  for (const Picture& picture : pictures) {
    // The game finds a resource by its upper-case base name: two files may not share one.
    if (!names.insert(plat::ResourceBaseName(picture.file_name)).second) {
      error = "two pictures named " + picture.file_name;
      return false;
    }
    plat::Bitmap bitmap(picture.width, picture.height);
    picture.draw(bitmap);
    const std::vector<uint8_t> bytes = Encode(picture, bitmap);
    if (bytes.empty()) {
      error = "cannot encode " + picture.file_name;
      return false;
    }
    if (!WriteFile(dir + "/" + picture.file_name, bytes, error)) return false;
  }
  return true;
}

}  // namespace picgen
