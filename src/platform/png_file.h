#pragma once
#include <string>

#include "platform/backend.h"
#include "platform/bitmap.h"

namespace plat {

// Writes a frame as an 8-bit RGB PNG. False, with a message on stderr, on failure.
bool SavePng(const std::string& path, const PixelView& frame);
// Reads a PNG into a bitmap (tests compare against what was written).
bool LoadPng(const std::string& path, Bitmap& out);

}  // namespace plat
