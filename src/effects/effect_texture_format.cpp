/*
 * Picks a load format in two steps: the image's own format is read from its file header, then
 * mapped to one that suits the current back buffer. Formats without a rule pass through unchanged.
 */
#include "effects/effect_texture_format.h"

#include "backends/d3d_app.h"
#include "foundation/file_layer.h"
#include "platform/d3dx9_tex.h"

namespace tobiro::effects {

namespace {

constexpr std::size_t kHeadBytes = 2048;

bool is_32_bit(D3DFORMAT f)
{
  return f == D3DFMT_R8G8B8 || f == D3DFMT_A8R8G8B8 || f == D3DFMT_X8R8G8B8 || f == D3DFMT_A8B8G8R8 ||
         f == D3DFMT_X8B8G8R8;
}

bool is_16_bit(D3DFORMAT f)
{
  return f == D3DFMT_R5G6B5 || f == D3DFMT_X1R5G5B5 || f == D3DFMT_A1R5G5B5 || f == D3DFMT_A4R4G4B4 ||
         f == D3DFMT_X4R4G4B4;
}

bool read_format(const char16_t* path, std::size_t limit, D3DFORMAT& out)
{
  std::size_t size = 0;
  const loaded_block block = read_data_file(path, &size, limit);
  D3DXIMAGE_INFO info{};
  if (!block || FAILED(D3DXGetImageInfoFromFileInMemory(block.data(), uint32_t(size), &info))) return false;
  out = info.Format;
  return true;
}

}  // namespace

D3DFORMAT fit_to_back_buffer(D3DFORMAT image, D3DFORMAT back_buffer)
{
  // Here only images with deeper channels or a palette change; they become 8 bits per channel with
  // alpha.
  if (is_32_bit(back_buffer)) {
    switch (image) {
      case D3DFMT_A2B10G10R10:
      case D3DFMT_A2R10G10B10:
      case D3DFMT_A16B16G16R16:
      case D3DFMT_A8P8:
      case D3DFMT_P8:
        return D3DFMT_A8R8G8B8;
      default:
        return image;
    }
  }
  // Alpha decides the 16-bit format: X8R8G8B8 becomes R5G6B5, while A8R8G8B8 becomes A4R4G4B4 to
  // keep graded alpha.
  if (is_16_bit(back_buffer)) {
    switch (image) {
      case D3DFMT_R8G8B8:
      case D3DFMT_X8R8G8B8:
      case D3DFMT_X8B8G8R8:
        return D3DFMT_R5G6B5;
      case D3DFMT_A8R8G8B8:
      case D3DFMT_A2B10G10R10:
      case D3DFMT_A8B8G8R8:
      case D3DFMT_A2R10G10B10:
      case D3DFMT_A16B16G16R16:
      case D3DFMT_A8P8:
        return D3DFMT_A4R4G4B4;
      case D3DFMT_P8:
        return D3DFMT_A1R5G5B5;
      default:
        return image;
    }
  }
  // An unknown back buffer format also ends here, so without an app P8 still widens and the rest
  // stay as they are.
  return image == D3DFMT_A8P8 || image == D3DFMT_P8 ? D3DFMT_A8R8G8B8 : image;
}

D3DFORMAT effect_texture_format(const char16_t* path)
{
  D3DFORMAT image = D3DFMT_UNKNOWN;
  // The second read, with limit 0, runs only when the head was not enough to identify the image,
  // so most of a large file is normally left unread.
  if (!read_format(path, kHeadBytes, image) && !read_format(path, 0, image)) return D3DFMT_UNKNOWN;
  const D3DFORMAT back_buffer = g_d3d_app != nullptr ? g_d3d_app->present.BackBufferFormat : D3DFMT_UNKNOWN;
  return fit_to_back_buffer(image, back_buffer);
}

}  // namespace tobiro::effects
