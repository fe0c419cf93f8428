/*
 * Gathers the program's pictures, draws them and writes them as image files. AllPictures builds
 * the list from the Add functions; WritePictures refuses clashing names, draws and encodes on
 * several threads, then writes the files on the calling thread in list order. The file name's
 * extension chooses the encoder, and bitmaps have their colours reduced first. Failures come back
 * as false with the reason in the error string.
 */
#include "picturegen/catalogue.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <future>
#include <map>
#include <set>
#include <thread>
#include <unordered_map>

#include "picturegen/paint.h"

#include "platform/image_encode.h"
#include "platform/resources.h"

namespace picgen {
namespace {

// Case counts: ".BMP" does not end with ".bmp". The length is tested first because the subtraction
// would wrap round for a shorter string.
bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Median cut: boxes of colours split at their weighted median along their
// widest channel until there are `count`; each colour becomes its box's mean.
// Black stays black and nothing else becomes black, so masks and
// transparency come through unchanged.
plat::Bitmap WithPalette(const plat::Bitmap& picture, size_t count) {
  // A colour's weight is the number of pixels that have it.
  std::unordered_map<uint32_t, uint32_t> weight;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) ++weight[picture.Row(y)[x]];
  // A picture already within the limit comes back with its colours unchanged.
  if (weight.size() <= count) return picture;
  weight.erase(0);
  using Box = std::vector<std::pair<uint32_t, uint32_t>>;  // colour, weight
  std::vector<Box> boxes(1, Box(weight.begin(), weight.end()));
  // Channel 0 is bits 16 to 23, channel 1 bits 8 to 15 and channel 2 the lowest eight: 0x102030
  // gives 16, 32 and 48.
  auto channel = [](uint32_t c, int ch) { return int(c >> (16 - 8 * ch) & 255); };
  auto widest = [&](const Box& box, int& range) {
    int best = 0;
    range = -1;
    for (int ch = 0; ch < 3; ++ch) {
      int lo = 255, hi = 0;
      for (const auto& [c, w] : box) lo = std::min(lo, channel(c, ch)), hi = std::max(hi, channel(c, ch));
      if (hi - lo > range) range = hi - lo, best = ch;
    }
    return best;
  };
  // One place is kept for black, which was taken out of the weights above: a count of 256 allows
  // at most 255 boxes.
  while (boxes.size() + 1 < count) {
    size_t pick = 0;
    int pick_range = -1, pick_channel = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      int range = 0;
      const int ch = widest(boxes[i], range);
      // A box of one colour is passed over, and on equal ranges the earlier box wins because the
      // comparison is strict.
      if (boxes[i].size() > 1 && range > pick_range) pick = i, pick_range = range, pick_channel = ch;
    }
    // -1 means that no box holds two colours, 0 that the colours differ in no channel; a further
    // split would gain nothing.
    if (pick_range <= 0) break;
    Box& box = boxes[pick];
    std::sort(box.begin(), box.end(), [&](const auto& a, const auto& b) {
      return channel(a.first, pick_channel) < channel(b.first, pick_channel);
    });
    uint64_t total = 0, half = 0;
    for (const auto& e : box) total += e.second;
    size_t cut = 0;
    while (cut + 1 < box.size() && (half += box[cut].second) < total / 2) ++cut;
    // The upper half is taken out first: adding a box may move the others.
    Box upper(box.begin() + long(cut + 1), box.end());
    box.resize(cut + 1);
    boxes.push_back(std::move(upper));
  }
  // Black is in no box, so its entry has to be put in here.
  std::unordered_map<uint32_t, uint32_t> mapped{{0, 0}};
  for (const Box& box : boxes) {
    double sum[3] = {0, 0, 0}, total = 0;
    for (const auto& [c, w] : box) {
      for (int ch = 0; ch < 3; ++ch) sum[ch] += double(channel(c, ch)) * w;
      total += w;
    }
    // Adding 0.5 rounds to the nearest: a channel value of 10 on three pixels and 20 on one
    // averages 12.5 and becomes 13. NonBlack is needed because the mean of very dark colours can
    // round to 0.
    const uint32_t mean = NonBlack(Rgb(int(sum[0] / total + 0.5), int(sum[1] / total + 0.5), int(sum[2] / total + 0.5)));
    for (const auto& e : box) mapped[e.first] = mean;
  }
  plat::Bitmap out(picture.Width(), picture.Height());
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) out.Row(y)[x] = mapped[picture.Row(y)[x]];
  return out;
}

}  // namespace

std::vector<uint8_t> EncodePicture(const Picture& picture, const plat::Bitmap& bitmap) {
  if (EndsWith(picture.file_name, ".jpg")) return plat::EncodeJpeg(bitmap, 90);
  // Bitmaps keep to 256 colours, so the program carries them as 8-bit pictures.
  if (EndsWith(picture.file_name, ".bmp")) return plat::EncodeBmp(WithPalette(bitmap, 256));
  // Any other extension gives no bytes, which WritePictures reports as a picture it cannot encode.
  return {};
}

// Runs on several threads at once in WritePictures, so a picture's draw function must not change
// anything shared with another.
plat::Bitmap DrawPicture(const Picture& picture) {
  plat::Bitmap bitmap(picture.width, picture.height);
  picture.draw(bitmap);
  return bitmap;
}

// Takes the letters up to the first other character, in upper case: "abc012.bmp" gives "ABC", and
// a name that starts with a digit gives an empty string.
std::string FamilyOf(const std::string& file_name) {
  std::string family;
  for (char c : file_name) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    family += char(std::toupper(static_cast<unsigned char>(c)));
  }
  return family;
}

// Pads to at least three digits: 7 gives "007", while 1234 stays "1234".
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
  AddIconPictures(pictures);
  AddWaterfallPictures(pictures);
  return pictures;
}

// One test after the write also catches a failed open, since writing to a stream in that state
// does nothing.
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
  // Names are all checked before any drawing starts, so a clash leaves the folder without new
  // files.
  for (const Picture& picture : pictures) {
    // The game finds a resource by its upper-case base name: two files may not share one.
    if (!names.insert(plat::ResourceBaseName(picture.file_name)).second) {
      error = "two pictures named " + picture.file_name;
      return false;
    }
  }
  // Every picture depends only on its own seed: they are drawn side by side.
  std::vector<std::vector<uint8_t>> files(pictures.size());
  // Both vectors have their full size before the threads start. Each thread then touches only its
  // own elements, which is why no lock is needed.
  std::vector<plat::Bitmap> drawn(sheets ? pictures.size() : 0);
  // hardware_concurrency may return 0 when the number is unknown; the outer max turns that into
  // one worker.
  const size_t workers = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
  std::vector<std::future<void>> jobs;
  for (size_t w = 0; w < workers; ++w) {
    jobs.push_back(std::async(std::launch::async, [&, w] {
      // Worker w takes every workers-th picture: with 4 workers, worker 1 draws 1, 5, 9 and so on,
      // so no index is taken twice.
      for (size_t i = w; i < pictures.size(); i += workers) {
        plat::Bitmap bitmap = DrawPicture(pictures[i]);
        files[i] = EncodePicture(pictures[i], bitmap);
        // The bitmap is given away only after it has been encoded.
        if (sheets) drawn[i] = std::move(bitmap);
      }
    }));
  }
  // get waits for the worker and passes on an exception thrown in it; files and drawn may be read
  // only after this loop.
  for (auto& job : jobs) job.get();
  for (size_t i = 0; i < pictures.size(); ++i) {
    if (files[i].empty()) {
      error = "cannot encode " + pictures[i].file_name;
      return false;
    }
    // Files written before a failure stay in the folder.
    if (!WriteFile(dir + "/" + pictures[i].file_name, files[i], error)) return false;
  }
  return !sheets || WriteContactSheets(pictures, drawn, dir, error);
}

}  // namespace picgen
