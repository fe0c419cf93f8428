/*
 * Feeds a whole MP3 held in memory to mpg123 and adds the decoded float samples to a stereo mix.
 * Open reads the file and goes through FromMemory to Start, which decodes until the format is
 * known and keeps any samples that come out early. MixInto plays those first and then pulls from
 * the decoder, so none are lost or repeated. Stopping leaves the position alone, while the
 * finished flag, once set, stays set.
 */
#include "platform/mp3_stream.h"

#include <mpg123.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace plat {

namespace {

mpg123_handle* Handle(void* h) { return static_cast<mpg123_handle*>(h); }

}  // namespace

// An empty file counts as read: true with empty data, which Start then turns down.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& data) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

std::unique_ptr<Mp3Stream> Mp3Stream::FromMemory(std::vector<uint8_t> data) {
  std::unique_ptr<Mp3Stream> stream(new Mp3Stream());
  if (!stream->Start(std::move(data))) return nullptr;
  return stream;
}

std::unique_ptr<Mp3Stream> Mp3Stream::Open(const std::string& path) {
  std::vector<uint8_t> data;
  if (!ReadWholeFile(path, data)) return nullptr;
  return FromMemory(std::move(data));
}

bool Mp3Stream::Start(std::vector<uint8_t> data) {
  if (data.empty()) return false;
  int error = MPG123_OK;
  mpg123_handle* h = mpg123_new(nullptr, &error);
  if (!h) return false;
  // Stored before the next step that can fail, so the destructor frees the decoder on each early
  // return below.
  handle_ = h;
  mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
  // Clears the decoder's default formats first, leaving float output at the mix rate as the only
  // kind it may pick.
  mpg123_format_none(h);
  mpg123_format(h, kMixRate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
  if (mpg123_open_feed(h) != MPG123_OK) return false;
  if (mpg123_feed(h, data.data(), data.size()) != MPG123_OK) return false;
  // Decode until the stream tells its format: a file that never does is no MP3.
  std::vector<float> probe(4096);
  for (int tries = 0; tries < 64; ++tries) {
    size_t bytes = 0;
    const int result = mpg123_read(h, probe.data(), probe.size() * sizeof(float), &bytes);
    first_.insert(first_.end(), probe.begin(), probe.begin() + long(bytes / sizeof(float)));
    if (result == MPG123_NEW_FORMAT) {
      long rate = 0;
      int channels = 0, encoding = 0;
      mpg123_getformat(h, &rate, &channels, &encoding);
      if (rate != kMixRate || (channels != 1 && channels != 2)) return false;
      channels_ = channels;
      scratch_.resize(size_t(kMixBlockFrames) * size_t(channels_));
      return true;
    }
    if (result != MPG123_OK) return false;
  }
  return false;
}

Mp3Stream::~Mp3Stream() {
  if (handle_) mpg123_delete(Handle(handle_));
}

void Mp3Stream::MixInto(float* stereo, int frames) {
  if (!playing_.load() || finished_.load()) return;
  int frame = 0;
  while (frame < frames && !finished_.load()) {
    const size_t want = size_t(std::min(frames - frame, kMixBlockFrames)) * size_t(channels_);
    size_t got = 0;
    if (first_pos_ < first_.size()) {
      got = std::min(want, first_.size() - first_pos_);
      std::copy_n(first_.begin() + long(first_pos_), got, scratch_.begin());
      first_pos_ += got;
    } else {
      size_t bytes = 0;
      const int result = mpg123_read(Handle(handle_), scratch_.data(), want * sizeof(float), &bytes);
      got = bytes / sizeof(float);
      // The whole file was fed in Start, so a request for more data means the end. Samples that
      // came with this last read are still mixed below.
      if (result != MPG123_OK && result != MPG123_NEW_FORMAT) finished_.store(true);
    }
    const int got_frames = int(got) / channels_;
    for (int i = 0; i < got_frames; ++i) {
      float* out = stereo + size_t(frame + i) * 2;
      if (channels_ == 1) {
        out[0] += scratch_[size_t(i)];
        out[1] += scratch_[size_t(i)];
      } else {
        out[0] += scratch_[size_t(i) * 2];
        out[1] += scratch_[size_t(i) * 2 + 1];
      }
    }
    // Nothing decoded but not at the end, as when only a format change was reported: leave the
    // rest of the block and try again on the next call.
    if (got_frames == 0 && !finished_.load()) break;
    frame += got_frames;
  }
}

}  // namespace plat
