/*
 * Encodes a whole PCM buffer to MP3 in memory with one LAME handle that is set up, fed chunk by
 * chunk, flushed and closed within the call.
 */
#include "platform/lame_encoder.h"

#include <lame/lame.h>

#include <algorithm>

namespace plat {

bool EncodeMp3(const std::vector<int16_t>& pcm, int sample_rate, int channels, int kbps, std::vector<uint8_t>& mp3) {
  mp3.clear();
  if (channels != 1 && channels != 2) return false;
  lame_global_flags* lame = lame_init();
  if (!lame) return false;
  lame_set_in_samplerate(lame, sample_rate);
  lame_set_out_samplerate(lame, sample_rate);
  lame_set_num_channels(lame, channels);
  lame_set_mode(lame, channels == 2 ? JOINT_STEREO : MONO);
  lame_set_brate(lame, kbps);
  lame_set_quality(lame, 7);  // fast; the renders are background music
  lame_set_bWriteVbrTag(lame, 0);
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    return false;
  }
  const int chunk = 8192;
  // LAME's stated worst case is 1.25 bytes per sample plus 7200, so 8192 frames need 10240 + 7200
  // = 17440 bytes.
  std::vector<unsigned char> out(size_t(chunk) * 5 / 4 + 7200);
  // Samples short of a full frame are left out: 5 stereo samples make 2 frames.
  const size_t frames = pcm.size() / size_t(channels);
  bool ok = true;
  for (size_t done = 0; done < frames && ok;) {
    const int n = int(std::min<size_t>(size_t(chunk), frames - done));
    const short* in = pcm.data() + done * size_t(channels);
    const int written = channels == 2
                            ? lame_encode_buffer_interleaved(lame, const_cast<short*>(in), n, out.data(), int(out.size()))
                            : lame_encode_buffer(lame, in, in, n, out.data(), int(out.size()));
    if (written < 0) ok = false;
    else mp3.insert(mp3.end(), out.begin(), out.begin() + written);
    done += size_t(n);
  }
  if (ok) {
    // LAME holds back samples between calls, and without the flush the end of the sound would be
    // missing.
    const int written = lame_encode_flush(lame, out.data(), int(out.size()));
    if (written < 0) ok = false;
    else mp3.insert(mp3.end(), out.begin(), out.begin() + written);
  }
  lame_close(lame);
  return ok;
}

}  // namespace plat
