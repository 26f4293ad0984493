#pragma once
// Image files from 32-bit pixels (blue, green, red and an ignored byte per
// pixel, as X8R8G8B8 and A8R8G8B8 lie in memory), written opaque. DDS is
// written uncompressed as X8R8G8B8: the header, then the rows top first.
#include <cstdint>
#include <string>

enum class image_file_format { bmp, jpeg, png, dds };

// False when the file cannot be written.
bool write_image_file(const std::string& native_path, image_file_format format, const uint8_t* pixels, int width,
                      int height, int pitch);
