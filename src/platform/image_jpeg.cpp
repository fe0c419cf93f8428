#include <csetjmp>
#include <cstdio>
#include <cstdlib>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "platform/image_decode.h"
#include "platform/image_encode.h"

namespace plat {
namespace {

constexpr int64_t kBlockSide = 8;

// Every coded 8x8 block costs at least one bit of Huffman data, so a stream
// shorter than that cannot hold the picture its header claims.
bool HeaderFitsData(const jpeg_decompress_struct& info, size_t data_bytes) {
  const int64_t width = info.image_width, height = info.image_height;
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
      width * height > kMaxPicturePixels)
    return false;
  const int64_t blocks = ((width + kBlockSide - 1) / kBlockSide) * ((height + kBlockSide - 1) / kBlockSide);
  return info.arith_code || blocks <= int64_t(data_bytes) * 8;
}

// libjpeg reports fatal errors through error_exit, which must not return:
// it jumps back to the call that started the work. Only plain data lives
// between the setjmp and the jump.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void JumpOnError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  info->err->format_message(info, manager->message);
  std::longjmp(manager->jump, 1);
}

void IgnoreMessage(j_common_ptr, int) {}

void InstallErrorManager(jpeg_common_struct& info, ErrorManager& manager) {
  info.err = jpeg_std_error(&manager.base);
  manager.base.error_exit = JumpOnError;
  manager.base.emit_message = IgnoreMessage;
  manager.message[0] = 0;
}

// Reads the scan lines into `picture`; any libjpeg error jumps out of here.
bool ReadScanlines(jpeg_decompress_struct& info, ErrorManager& manager, std::span<const uint8_t> data,
                   Bitmap& picture, std::string& error) {
  if (setjmp(manager.jump)) {
    error = manager.message;
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&info, TRUE);
  if (!HeaderFitsData(info, data.size())) {
    error = "JPEG header claims more than its data holds";
    return false;
  }
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  if (info.output_width != info.image_width || info.output_height != info.image_height ||
      info.output_components != 3) {
    error = "unsupported JPEG picture";
    return false;
  }
  picture.Resize(int(info.output_width), int(info.output_height));
  JSAMPARRAY line = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                              info.output_width * 3, 1);
  while (info.output_scanline < info.output_height) {
    const int y = int(info.output_scanline);
    jpeg_read_scanlines(&info, line, 1);
    uint32_t* dst = picture.Row(y);
    const JSAMPLE* src = line[0];
    for (JDIMENSION x = 0; x < info.output_width; ++x) {
      dst[x] = uint32_t(src[x * 3]) << 16 | uint32_t(src[x * 3 + 1]) << 8 | src[x * 3 + 2];
    }
  }
  jpeg_finish_decompress(&info);
  // libjpeg only warns about a cut-off or damaged stream and fills the rest
  // in grey; such a picture is refused like any other broken one.
  if (manager.base.num_warnings > 0) {
    error = "damaged JPEG data";
    return false;
  }
  return true;
}

struct MemoryDestination {
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
};

bool WriteScanlines(jpeg_compress_struct& info, ErrorManager& manager, const Bitmap& picture, int quality,
                    MemoryDestination& destination) {
  if (setjmp(manager.jump)) return false;
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &destination.buffer, &destination.size);
  info.image_width = JDIMENSION(picture.Width());
  info.image_height = JDIMENSION(picture.Height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  JSAMPARRAY line = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                              info.image_width * 3, 1);
  while (info.next_scanline < info.image_height) {
    const uint32_t* src = picture.Row(int(info.next_scanline));
    JSAMPLE* dst = line[0];
    for (JDIMENSION x = 0; x < info.image_width; ++x) {
      dst[x * 3] = JSAMPLE(src[x] >> 16);
      dst[x * 3 + 1] = JSAMPLE(src[x] >> 8);
      dst[x * 3 + 2] = JSAMPLE(src[x]);
    }
    jpeg_write_scanlines(&info, line, 1);
  }
  jpeg_finish_compress(&info);
  return true;
}

}  // namespace

bool DecodeJpeg(std::span<const uint8_t> data, Bitmap& out, std::string& error) {
  if (data.empty()) {
    error = "empty JPEG data";
    return false;
  }
  jpeg_decompress_struct info{};
  ErrorManager manager;
  InstallErrorManager(*reinterpret_cast<jpeg_common_struct*>(&info), manager);
  Bitmap picture;
  const bool ok = ReadScanlines(info, manager, data, picture, error);
  jpeg_destroy_decompress(&info);
  if (ok) TakePixels(out, std::move(picture));
  return ok;
}

std::vector<uint8_t> EncodeJpeg(const Bitmap& picture, int quality) {
  if (picture.Empty()) return {};
  jpeg_compress_struct info{};
  ErrorManager manager;
  InstallErrorManager(*reinterpret_cast<jpeg_common_struct*>(&info), manager);
  MemoryDestination destination;
  const bool ok = WriteScanlines(info, manager, picture, quality, destination);
  jpeg_destroy_compress(&info);
  std::vector<uint8_t> bytes;
  if (ok && destination.buffer) bytes.assign(destination.buffer, destination.buffer + destination.size);
  std::free(destination.buffer);
  return bytes;
}

}  // namespace plat
