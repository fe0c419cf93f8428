/*
 * Moves pictures between PNG files and 32-bit pixels laid out as 0x00RRGGBB. Saving drives
 * libpng's row writer, whose errors jump back to a setjmp point; loading uses its simplified image
 * reader and reorders the bytes. Alpha is neither written nor kept, so a loaded pixel has 0 in its
 * top byte.
 */
#include "platform/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace plat {
namespace {
struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

bool SavePng(const std::string& path, const PixelView& frame) {
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  // Built before setjmp: a libpng error jumps straight back there, and a vector created after that
  // point would be skipped without its destructor running.
  std::vector<png_byte> row(size_t(frame.width) * 3);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fprintf(stderr, "cannot encode %s\n", path.c_str());
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, png_uint_32(frame.width), png_uint_32(frame.height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < frame.height; ++y) {
    // The stride counts pixels, not bytes, since src points to whole pixels. 0x00FF8040 goes out
    // as the bytes FF, 80, 40.
    const uint32_t* src = frame.pixels + size_t(y) * frame.stride;
    for (int x = 0; x < frame.width; ++x) {
      row[size_t(x) * 3 + 0] = png_byte(src[x] >> 16);
      row[size_t(x) * 3 + 1] = png_byte(src[x] >> 8);
      row[size_t(x) * 3 + 2] = png_byte(src[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool LoadPng(const std::string& path, Bitmap& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Has libpng convert what the file holds to four bytes a pixel: blue, green, red, alpha. Must be
  // set before PNG_IMAGE_SIZE, which works out the buffer size from it.
  image.format = PNG_FORMAT_BGRA;
  std::vector<png_byte> buffer(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) return false;
  out.Resize(int(image.width), int(image.height));
  for (int y = 0; y < out.Height(); ++y) {
    const png_byte* src = buffer.data() + size_t(y) * image.width * 4;
    uint32_t* dst = out.Row(y);
    for (int x = 0; x < out.Width(); ++x) {
      dst[x] = uint32_t(src[x * 4 + 2]) << 16 | uint32_t(src[x * 4 + 1]) << 8 | src[x * 4 + 0];
    }
  }
  return true;
}

}  // namespace plat
