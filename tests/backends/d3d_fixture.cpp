/*
 * Gives each test an offscreen device, and turns files, pixels and log output into values the
 * tests can compare. SetUp makes and clears the device and TearDown destroys it; the drawing
 * helpers in between reach it through g_d3d_app. A log_lines object holds GoogleTest's
 * standard-error capture until take() or its destructor ends it.
 */
#include "d3d_fixture.h"

#include <stb_image_write.h>

#include <cstdlib>
#include <cstring>

#include "backends/device_lifetime.h"
#include "foundation/log.h"
#include "foundation/user_folder.h"

namespace {
void append(void* ctx, void* data, int size)
{
  auto* s = static_cast<std::string*>(ctx);
  s->append(static_cast<const char*>(data), size_t(size));
}
}  // namespace

void D3DFixture::SetUp()
{
  ::setenv("GAME_USER_ROOT", folder_.path().c_str(), 1);
  ASSERT_TRUE(create_offscreen_device());
  dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
}

void D3DFixture::TearDown() { D3DApp::Destroy(); }

uint32_t D3DFixture::seen(const D3DXVECTOR3& p)
{
  const D3DXMATRIX view_projection = g_d3d_app->view * g_d3d_app->projection;
  D3DXVECTOR3 ndc;
  D3DXVec3TransformCoord(&ndc, &p, &view_projection);
  // Maps -1..1 to 1280x720 with y turned over: (0, 0) gives (640, 360). The point must project
  // inside the view, since an x of 1 gives 1280, one past the last column.
  return pixel(int((ndc.x + 1) * 640), int((1 - ndc.y) * 360));
}

uint32_t D3DFixture::texel(IDirect3DBaseTexture9* tex, int x, int y, uint32_t face)
{
  D3DLOCKED_RECT lr{};
  const RECT r{x, y, x + 1, y + 1};
  uint32_t v = 0;
  if (tex->GetType() == D3DRTYPE_CUBETEXTURE) {
    auto* c = static_cast<IDirect3DCubeTexture9*>(tex);
    // The 1x1 lock makes pBits point at the wanted texel. Four bytes are copied, so the format
    // must be 32 bits wide; a failed lock shows up as 0xDEADBEEF.
    if (FAILED(c->LockRect(face, 0, &lr, &r, D3DLOCK_READONLY))) return 0xDEADBEEF;
    std::memcpy(&v, lr.pBits, 4);
    c->UnlockRect(face, 0);
  } else {
    auto* t = static_cast<IDirect3DTexture9*>(tex);
    if (FAILED(t->LockRect(0, &lr, &r, D3DLOCK_READONLY))) return 0xDEADBEEF;
    std::memcpy(&v, lr.pBits, 4);
    t->UnlockRect(0);
  }
  return v;
}

std::u16string D3DFixture::write_png(const std::string& name, int w, int h, const std::vector<uint32_t>& argb)
{
  // The argb list must not hold more than w * h entries. 0xFF102030 is stored as the bytes 10 20
  // 30 FF, in R, G, B, A order.
  std::vector<uint8_t> rgba(size_t(w) * h * 4);
  for (size_t i = 0; i < argb.size(); ++i) {
    rgba[i * 4] = uint8_t(argb[i] >> 16);
    rgba[i * 4 + 1] = uint8_t(argb[i] >> 8);
    rgba[i * 4 + 2] = uint8_t(argb[i]);
    rgba[i * 4 + 3] = uint8_t(argb[i] >> 24);
  }
  std::string bytes;
  stbi_write_png_to_func(append, &bytes, w, h, 4, rgba.data(), w * 4);
  return write_file(name, bytes);
}

std::u16string D3DFixture::write_file(const std::string& name, const std::string& bytes)
{
  temp_folder::write(folder_.path() / name, bytes);
  return folder_.wide(name);
}

HRESULT D3DFixture::lose_and_reset()
{
  dev()->SimulateDeviceLost();
  dev()->SimulateDeviceResettable();
  D3DPRESENT_PARAMETERS pp = present_parameters();
  return D3DApp::Reset(&pp);
}

log_lines::log_lines()
{
  SetLogFilePath(user_log_file_path());
  ::testing::internal::CaptureStderr();
}

log_lines::~log_lines()
{
  // Ends a capture nobody took, or the next log_lines could not start one. For the same reason
  // take() is called at most once on an object.
  if (!taken_) ::testing::internal::GetCapturedStderr();
}

std::string log_lines::take()
{
  taken_ = true;
  return ::testing::internal::GetCapturedStderr();
}
