#pragma once
#include <cstdint>
#include <vector>

namespace plat {

// Encodes interleaved 16-bit PCM as a constant-bit-rate MP3 stream; false
// when the encoder refuses the parameters.
bool EncodeMp3(const std::vector<int16_t>& pcm, int sample_rate, int channels, int kbps, std::vector<uint8_t>& mp3);

}  // namespace plat
