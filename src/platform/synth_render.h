#pragma once
#include <cstdint>
#include <vector>

#include "platform/synth.h"

namespace plat {

// Plays a Standard MIDI File through a synth of its own (the soundfont found
// as for the game) and returns exactly `frames` frames of interleaved 16-bit
// stereo, as fast as the machine renders. Used to make the MP3 renders.
std::vector<int16_t> RenderMidiFile(const std::vector<uint8_t>& smf, MidiBankMode mode, int sample_rate,
                                    int64_t frames);

}  // namespace plat
