#include "picturegen/catalogue.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <future>
#include <map>
#include <set>
#include <thread>

#include "platform/image_encode.h"
#include "platform/resources.h"

namespace picgen {
namespace {

bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::vector<uint8_t> EncodePicture(const Picture& picture, const plat::Bitmap& bitmap) {
  if (EndsWith(picture.file_name, ".jpg")) return plat::EncodeJpeg(bitmap, 90);
  if (EndsWith(picture.file_name, ".bmp")) return plat::EncodeBmp(bitmap);
  return {};
}

plat::Bitmap DrawPicture(const Picture& picture) {
  plat::Bitmap bitmap(picture.width, picture.height);
  picture.draw(bitmap);
  return bitmap;
}

std::string FamilyOf(const std::string& file_name) {
  std::string family;
  for (char c : file_name) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    family += char(std::toupper(static_cast<unsigned char>(c)));
  }
  return family;
}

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

bool WritePictures(const Pictures& pictures, const std::string& dir, std::string& error, bool sheets) {
  std::set<std::string> names;
  for (const Picture& picture : pictures) {
    // The game finds a resource by its upper-case base name: two files may not share one.
    if (!names.insert(plat::ResourceBaseName(picture.file_name)).second) {
      error = "two pictures named " + picture.file_name;
      return false;
    }
  }
  // Every picture depends only on its own seed: they are drawn side by side.
  std::vector<std::vector<uint8_t>> files(pictures.size());
  std::vector<plat::Bitmap> drawn(sheets ? pictures.size() : 0);
  const size_t workers = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
  std::vector<std::future<void>> jobs;
  for (size_t w = 0; w < workers; ++w) {
    jobs.push_back(std::async(std::launch::async, [&, w] {
      for (size_t i = w; i < pictures.size(); i += workers) {
        plat::Bitmap bitmap = DrawPicture(pictures[i]);
        files[i] = EncodePicture(pictures[i], bitmap);
        if (sheets) drawn[i] = std::move(bitmap);
      }
    }));
  }
  for (auto& job : jobs) job.get();
  for (size_t i = 0; i < pictures.size(); ++i) {
    if (files[i].empty()) {
      error = "cannot encode " + pictures[i].file_name;
      return false;
    }
    if (!WriteFile(dir + "/" + pictures[i].file_name, files[i], error)) return false;
  }
  return !sheets || WriteContactSheets(pictures, drawn, dir, error);
}

}  // namespace picgen
