/*
 * Renders a music file offline: a loop drives a private synth and file player block by block and
 * converts the clamped result to 16-bit samples.
 */
#include "platform/synth_render.h"

#include <algorithm>
#include <cmath>

namespace plat {

std::vector<int16_t> RenderMidiFile(const std::vector<uint8_t>& smf, MidiBankMode mode, int sample_rate,
                                    int64_t frames) {
  Synth synth(SoundFontCandidates(), mode, sample_rate);
  auto player = synth.NewFilePlayer(smf);
  player->Play();
  std::vector<int16_t> pcm(size_t(frames) * 2);
  std::vector<float> block(size_t(kMixBlockFrames) * 2);
  for (int64_t done = 0; done < frames;) {
    const int n = int(std::min<int64_t>(kMixBlockFrames, frames - done));
    // MixInto adds to the buffer, so without clearing the previous block would sound again.
    std::fill(block.begin(), block.end(), 0.0f);
    synth.MixInto(block.data(), n);
    int16_t* out = pcm.data() + size_t(done) * 2;
    for (int i = 0; i < n * 2; ++i) {
      const float v = std::clamp(block[size_t(i)], -1.0f, 1.0f);
      out[i] = int16_t(std::lround(v * 32767.0f));
    }
    done += n;
  }
  return pcm;
}

}  // namespace plat
