/*
 * Sets up the device and resource paths for the puppet tests, writes their text and picture files
 * below the program folder, and points the camera. Pictures are encoded in memory and then take
 * the same route to disk as text.
 */
#include "puppet_fixture.h"

#include <stb_image_write.h>

#include <filesystem>

#include "backends/d3d_object.h"
#include "foundation/resource_paths.h"
#include "support/program_files.h"

namespace {

// stb's write callback: ctx is the std::string that collects the encoded bytes.
void append(void* ctx, void* data, int size)
{
  static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), size_t(size));
}

}  // namespace

void PuppetFixture::SetUp()
{
  D3DFixture::SetUp();
  init_path_tables(u"maker\\product");
}

void PuppetFixture::TearDown()
{
  // Undoes SetUp in reverse: the D3D objects go before the base fixture is torn down.
  D3DObject::ReleaseAll();
  D3DFixture::TearDown();
}

void PuppetFixture::put_text(const std::string& relative, const std::string& text)
{
  // Each UTF-16 unit becomes one char, so the folder's path has to be ASCII.
  const std::u16string& folder = program_folder();
  const std::filesystem::path target = std::filesystem::path(std::string(folder.begin(), folder.end())) / relative;
  std::filesystem::create_directories(target.parent_path());
  write_program_file(relative, text);
}

void PuppetFixture::put_png(const std::string& relative, int w, int h, const std::vector<uint32_t>& argb)
{
  // stb wants the bytes as R, G, B, A: 0x80112233 becomes 11 22 33 80. The loop runs by argb's
  // size and the buffer by w and h, so pass exactly w * h pixels.
  std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
  for (size_t i = 0; i < argb.size(); ++i) {
    rgba[i * 4 + 0] = uint8_t(argb[i] >> 16);
    rgba[i * 4 + 1] = uint8_t(argb[i] >> 8);
    rgba[i * 4 + 2] = uint8_t(argb[i]);
    rgba[i * 4 + 3] = uint8_t(argb[i] >> 24);
  }
  std::string bytes;
  stbi_write_png_to_func(append, &bytes, w, h, 4, rgba.data(), w * 4);
  put_text(relative, bytes);
}

void PuppetFixture::look(const D3DXVECTOR3& eye, const D3DXVECTOR3& at)
{
  const D3DXVECTOR3 up(0, 1, 0);
  D3DXMATRIX view, projection;
  D3DXMatrixLookAtLH(&view, &eye, &at, &up);
  D3DXMatrixPerspectiveFovLH(&projection, 0.8f, 1280.0f / 720.0f, 0.1f, 100.0f);
  D3D_SetTransform(D3DTS_VIEW, &view);
  D3D_SetTransform(D3DTS_PROJECTION, &projection);
  dev()->SetRenderState(D3DRS_LIGHTING, FALSE);
  dev()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
}

// The matrix is built here once; to put a point elsewhere, make a new one.
fixed_locater_t::fixed_locater_t(const D3DXVECTOR3& at) : at_(at) { D3DXMatrixTranslation(&matrix_, at.x, at.y, at.z); }

bool fixed_locater_t::decompose(D3DXVECTOR3& s, D3DXQUATERNION& r, D3DXVECTOR3& t)
{
  s = one_;
  r = rotation_;
  t = at_;
  return true;
}
