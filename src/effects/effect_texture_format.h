#pragma once
// The format an effect image loads in: the image file's own format, fitted
// to the back buffer's depth (deep or paletted images drop to what a 16-bit
// back buffer shows, paletted ones widen to 32 bits elsewhere).
#include "platform/d3d9_types.h"

namespace tobiro::effects {

// Reads the format from the file's first 2,048 bytes (the whole file when
// that gives none); D3DFMT_UNKNOWN when the file is no image.
D3DFORMAT effect_texture_format(const char16_t* path);
// The loading format of an image of `image` format for that back buffer.
D3DFORMAT fit_to_back_buffer(D3DFORMAT image, D3DFORMAT back_buffer);

}  // namespace tobiro::effects
