// Image files from data: any bytes must decode or be refused, never crash.
#include <cstddef>
#include <cstdint>

#include "platform/image_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  ImageFileInfo info;
  read_image_info(data, size, &info);
  DecodedImage image;
  decode_image(data, size, &image);
  return 0;
}
