// Image files from data: any bytes must decode or be refused, never crash,
// both in the decoder and on the picture cache's way to a bitmap image.
#include <cstddef>
#include <cstdint>

#include "backends/image_cache.h"
#include "platform/image_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  ImageFileInfo info;
  read_image_info(data, size, &info);
  DecodedImage image;
  decode_image(data, size, &image);
  ConvertToBmp(data, size);
  return 0;
}
