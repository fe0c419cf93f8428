// Any JPEG data: decoded within the sizes the game allows, or refused leaving
// the target alone; a decoded picture encodes and decodes again at its size.
#include "picture_check.h"
#include "platform/image_encode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::Bitmap picture;
  if (!fuzz::DecodeChecked(plat::DecodeJpeg, {data, size}, picture)) return 0;
  const std::vector<uint8_t> bytes = plat::EncodeJpeg(picture, 75);
  plat::Bitmap back;
  std::string error;
  fuzz::Require(plat::DecodeJpeg(bytes, back, error), "an encoded JPEG decodes");
  fuzz::Require(back.Width() == picture.Width() && back.Height() == picture.Height(), "a JPEG keeps its size");
  return 0;
}
