// Any bitmap file: decoded, or refused leaving the target alone; a decoded
// picture encodes in every format that can hold it and decodes back the same.
#include "picture_check.h"
#include "platform/image_encode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::Bitmap picture;
  if (!fuzz::DecodeChecked(plat::DecodeBmp, {data, size}, picture)) return 0;
  for (const auto format : {plat::BmpFormat::Rgb24, plat::BmpFormat::Indexed8, plat::BmpFormat::Rle8}) {
    const std::vector<uint8_t> bytes = plat::EncodeBmp(picture, format);
    if (bytes.empty()) continue;  // more colours than the format holds
    plat::Bitmap back;
    std::string error;
    fuzz::Require(plat::DecodeBmp(bytes, back, error), "an encoded bitmap decodes");
    fuzz::Require(fuzz::SamePixels(picture, back), "a bitmap round trip keeps every pixel");
  }
  return 0;
}
