/*
 * Keeps the state asked for apart from the state applied and brings the two together in
 * UpdateCursor. That function picks the shape's record, works out the animation frame, loads the
 * sheet when needed and copies one cell into either the hardware cursor's surface or the software
 * texture. DrawSoftwareCursor then draws that texture at the mouse. ReleaseCursor is the common
 * reset, used when the shape changes and when applying fails. All of this state is shared at file
 * level.
 */
#include "shell/cursor_shape.h"

#include "foundation/file_layer.h"
#include "foundation/log.h"
#include "foundation/resource_paths.h"
#include "platform/d3d9.h"
#include "platform/d3dx9_tex.h"
#include "platform/hresult.h"
#include "platform/mouse_cursor.h"
#include "platform/pointer.h"
#include "shell/cursor_table.h"
#include "shell/frame_control.h"
#include "shell/main_window.h"
#include "shell/settings.h"
#include "shell/shell_services.h"
#include "shell/window_flags.h"

#include <SDL.h>

#include <cstring>

namespace {

// Owned references, created on first use. The sheet is in the format of the current mode, while
// the other two have the size of one cell, so they must be released before a shape with another
// cell size is applied.
struct cursor_objects {
  IDirect3DSurface9* image = nullptr;
  IDirect3DSurface9* hardware = nullptr;
  IDirect3DTexture9* software = nullptr;
};

// No table index is -1, so the first update with a valid shape goes through ReleaseCursor.
int32_t applied_shape = -1;
int32_t requested_state = 4;
int32_t applied_state = 4;
int32_t applied_frame = 0;
bool requested_visible = false;
int last_visible = 0;
double animation_clock = 0.0;
uint32_t immediate_applications = 0;
cursor_objects objects;

template <class T>
void release(T*& object)
{
  if (object) object->Release();
  object = nullptr;
}

IDirect3DDevice9Ex* device() { return shell_device()->direct3d_device(); }

// The pointer leads into the table and holds only until the table is replaced. Null stands for a
// shape number outside it.
const cursor_record* current_record()
{
  const std::vector<cursor_record>& table = cursor_table();
  const int32_t shape = settings::CursorImage;
  return shape >= 0 && std::size_t(shape) < table.size() ? &table[std::size_t(shape)] : nullptr;
}

// Depends on the applied state, not the requested one, so a request for state 0 hides the device's
// cursor only once an update has applied it.
bool effective_visibility()
{
  const cursor_record* record = current_record();
  return requested_visible && record && !record->system_kind && applied_state != 0;
}

// The mouse in the window's client area; false while it is elsewhere.
bool mouse_in_window(int& x, int& y)
{
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  SDL_GetMouseState(&x, &y);
  // Headless there is no desktop pointer that could leave the window.
  return SDL_GetMouseFocus() != nullptr || !desktop_pointer_available();
}

int frame_at(double clock, int32_t frames, int32_t interval_ms)
{
  // With 4 frames of 100 ms, a clock of 0.25 s gives frame 2 and 0.45 s wraps round to frame 0.
  // The interval must not be 0; the table parser stores a frame count above 1 only together with a
  // positive interval.
  return int(int64_t(clock / (interval_ms / 1000.0)) % frames);
}

bool load_image(const cursor_record& record, D3DFORMAT format)
{
  // A loaded sheet is kept whatever format is asked for, so the caller has to release one of the
  // wrong format first.
  if (objects.image) return true;
  std::size_t size = 0;
  const loaded_block bytes = read_data_file(make_resource_path(resource_path_kinds, 17, record.image.c_str()), &size);
  D3DXIMAGE_INFO info{};
  if (!bytes || FAILED(D3DXGetImageInfoFromFileInMemory(bytes.data(), uint32_t(size), &info))) return false;
  if (FAILED(device()->CreateOffscreenPlainSurface(info.Width, info.Height, format, D3DPOOL_SYSTEMMEM, &objects.image,
                                                   nullptr)))
    return false;
  if (FAILED(D3DXLoadSurfaceFromFileInMemory(objects.image, nullptr, nullptr, bytes.data(), uint32_t(size), nullptr,
                                             D3DX_FILTER_NONE, 0, nullptr))) {
    // A surface left here without pixels would pass for a loaded sheet on the next call.
    release(objects.image);
    return false;
  }
  return true;
}

// Copies a cell of the image into a locked destination of the same format.
HRESULT copy_cell(const RECT& cell, const D3DLOCKED_RECT& to, int bytes_per_pixel)
{
  D3DLOCKED_RECT from{};
  const HRESULT hr = objects.image->LockRect(&from, &cell, D3DLOCK_READONLY);
  if (FAILED(hr)) return hr;
  // Only the cell's own bytes are copied, 128 per row for 32 pixels of 4 bytes. Each surface
  // advances by its own pitch, which may be larger than that.
  const std::size_t row = std::size_t(cell.right - cell.left) * std::size_t(bytes_per_pixel);
  for (LONG y = 0; y < cell.bottom - cell.top; ++y)
    std::memcpy(static_cast<uint8_t*>(to.pBits) + std::ptrdiff_t(y) * to.Pitch,
                static_cast<const uint8_t*>(from.pBits) + std::ptrdiff_t(y) * from.Pitch, row);
  objects.image->UnlockRect();
  return S_OK;
}

HRESULT apply_hardware(const cursor_record& record, const RECT& cell, int column)
{
  IDirect3DDevice9Ex* d = device();
  if (!objects.hardware) {
    const HRESULT hr = d->CreateOffscreenPlainSurface(uint32_t(record.width), uint32_t(record.height), D3DFMT_A8R8G8B8,
                                                      D3DPOOL_SYSTEMMEM, &objects.hardware, nullptr);
    if (FAILED(hr)) return hr;
  }
  D3DLOCKED_RECT to{};
  HRESULT hr = objects.hardware->LockRect(&to, nullptr, 0);
  if (FAILED(hr)) return hr;
  hr = copy_cell(cell, to, 4);
  // Unlocked before the result is looked at, so a failed copy does not leave the surface locked.
  objects.hardware->UnlockRect();
  if (FAILED(hr)) return hr;
  return d->SetCursorProperties(uint32_t(record.hot_x[column]), uint32_t(record.hot_y[column]), objects.hardware);
}

HRESULT apply_software(const cursor_record& record, const RECT& cell)
{
  if (!objects.software) {
    const HRESULT hr = device()->CreateTexture(uint32_t(record.width), uint32_t(record.height), 1, 0, D3DFMT_A1R5G5B5,
                                               D3DPOOL_MANAGED, &objects.software, nullptr);
    if (FAILED(hr)) return hr;
  }
  D3DLOCKED_RECT to{};
  HRESULT hr = objects.software->LockRect(0, &to, nullptr, 0);
  if (FAILED(hr)) return hr;
  hr = copy_cell(cell, to, 2);
  objects.software->UnlockRect(0);
  return hr;
}

void show_on_device(bool force)
{
  const int visible = effective_visibility() ? 1 : 0;
  if (visible == last_visible && !force) return;
  last_visible = visible;
  if (IDirect3DDevice9Ex* d = device()) d->ShowCursor(visible);
}

}  // namespace

void SetCursorShape(int32_t state)
{
  if (state == 4) {
    // Marking nothing as applied defeats the early return in UpdateCursor, so the cell is copied
    // again even if nothing changed. The requested state stays as it was, and step 0 does not
    // advance the animation.
    ++immediate_applications;
    applied_state = 4;
    UpdateCursor(0.0);
    return;
  }
  requested_state = state;
}

int32_t CurrentCursorShape() { return requested_state; }

uint32_t ImmediateCursorApplications() { return immediate_applications; }

bool IsHardwareCursor()
{
  IDirect3DDevice9Ex* d = device();
  D3DCAPS9 caps{};
  return settings::HWCursor != 0 && d && SUCCEEDED(d->GetDeviceCaps(&caps)) &&
         (caps.CursorCaps & D3DCURSORCAPS_COLOR) != 0;
}

void SetCursorVisible(bool visible, bool force)
{
  requested_visible = visible;
  show_on_device(force);
}

void ReleaseCursor()
{
  release(objects.software);
  release(objects.hardware);
  release(objects.image);
  // The requested state is lost here, so a caller that wants to keep it must save it, as
  // UpdateCursor does. The applied shape stays recorded; the applied state of 4 is what makes the
  // next update do its work in full.
  requested_state = 4;
  applied_state = 4;
  last_visible = 0;
  animation_clock = 0.0;
  set_system_arrow(false);
}

bool UpdateCursor(double step)
{
  int mouse_x = 0, mouse_y = 0;
  // In windowed mode the animation clock also stands still while the mouse is elsewhere.
  if (main_window::windowed_state && !mouse_in_window(mouse_x, mouse_y)) return false;
  if (settings::CursorImage != applied_shape) {
    const int32_t keep = requested_state;
    ReleaseCursor();
    requested_state = keep;
  }
  // The disguise overrides the state for this update only; the requested one is untouched and
  // returns when the disguise ends.
  const int32_t state = screen_disguise_active ? 0 : requested_state;
  const int column = state == 4 ? 0 : state;
  const cursor_record* record = current_record();
  int frame = 0;
  if (record && !record->system_kind) {
    const int32_t frames = record->frames[column], interval = record->interval_ms[column];
    if (frames < 2) {
      animation_clock += step;
    } else {
      // The clock is shared by all states and runs on when the state changes, so a new state may
      // begin in the middle of its animation.
      animation_clock += step;
      frame = frame_at(animation_clock, frames, interval);
    }
  }
  // While the state is 4 this shortcut is never taken, and each update applies column 0 again.
  if (settings::CursorImage == applied_shape && state == applied_state && frame == applied_frame && applied_state != 4)
    return true;

  HRESULT hr = S_OK;
  if (!record || record->system_kind) {
    // The desktop arrow is turned on only for a system shape in states 1 to 3; without a record it
    // is turned off.
    set_system_arrow(record && state != 0 && state != 4);
  } else {
    if (!device()) return false;
    const bool hardware = IsHardwareCursor();
    // For cells of 32 x 32, state 2 and frame 3 give left 64, top 96, right 96 and bottom 128.
    const RECT cell{record->width * column, record->height * frame, record->width * (column + 1),
                    record->height * (frame + 1)};
    const D3DFORMAT format = hardware ? D3DFMT_A8R8G8B8 : D3DFMT_A1R5G5B5;
    D3DSURFACE_DESC desc{};
    // The hardware switch may have changed since the image was loaded.
    if (objects.image && (objects.image->GetDesc(&desc), desc.Format != format)) release(objects.image);
    if (!load_image(*record, format)) {
      // Nothing is applied in this call; a later update tries shape 0 instead.
      settings::CursorImage = 0;
      return false;
    }
    objects.image->GetDesc(&desc);
    // A cell that the sheet does not hold is a sheet that cannot be used.
    if (record->width <= 0 || record->height <= 0 || cell.right > LONG(desc.Width) || cell.bottom > LONG(desc.Height)) {
      release(objects.image);
      settings::CursorImage = 0;
      return false;
    }
    hr = hardware ? apply_hardware(*record, cell, column) : apply_software(*record, cell);
  }
  if (FAILED(hr)) {
    debug_log("UpdateCursor: %s", HresultName(hr));
    // This also sets the requested state to 4, so later updates use column 0 until SetCursorShape
    // asks for another state.
    ReleaseCursor();
    return false;
  }
  // Recorded only after success, so a failed attempt is not mistaken for an applied one. The
  // visibility call below reads the applied state and therefore has to come after it.
  applied_state = state;
  applied_shape = settings::CursorImage;
  applied_frame = frame;
  show_on_device(false);
  return true;
}

void DrawSoftwareCursor()
{
  IDirect3DDevice9Ex* d = device();
  const cursor_record* record = current_record();
  if (!objects.software || !d || !record || frame_control.dialog_box_mode) return;
  int x = 0, y = 0;
  if (!mouse_in_window(x, y)) return;
  // A window of another shape than the back buffer shows it letter-boxed.
  if (SDL_Window* window = main_window::window_sdl()) {
    const POINT p = ClientToBuffer(window, main_window::screen_width, main_window::screen_height, POINT{x, y});
    x = int(p.x);
    y = int(p.y);
  }
  // The hot spot must come from the column whose cell is in the texture, hence the applied state
  // and not the requested one.
  const int column = applied_state == 4 ? 0 : applied_state;
  x -= record->hot_x[column];
  y -= record->hot_y[column];
  if (x < 0 || y < 0) return;
  struct vertex {
    float x, y, z, rhw, u, v;
  };
  // Direct3D 9 puts pixel centres at whole coordinates. The half pixel shift lines texels up with
  // pixels: at x 100 a cell 32 wide spans 99.5 to 131.5.
  const float l = float(x) - 0.5f, t = float(y) - 0.5f;
  const float r = l + float(record->width), b = t + float(record->height);
  const vertex quad[4] = {{l, t, 0, 1, 0, 0}, {r, t, 0, 1, 1, 0}, {l, b, 0, 1, 0, 1}, {r, b, 0, 1, 1, 1}};
  // The first stage is put back after the draw: text drawn before the next
  // frame's scene (characters appearing in the message window) takes its
  // colour from the stage as the cursor left it.
  constexpr D3DTEXTURESTAGESTATETYPE kStates[4] = {D3DTSS_COLOROP, D3DTSS_COLORARG1, D3DTSS_ALPHAOP, D3DTSS_ALPHAARG1};
  // Colour and alpha both come straight from the texture, without the vertex or an earlier setting
  // taking part.
  constexpr uint32_t kCursorValues[4] = {D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTOP_SELECTARG1, D3DTA_TEXTURE};
  uint32_t saved[4] = {};
  for (int i = 0; i < 4; ++i) {
    d->GetTextureStageState(0, kStates[i], &saved[i]);
    d->SetTextureStageState(0, kStates[i], kCursorValues[i]);
  }
  d->SetTexture(0, objects.software);
  d->SetFVF(D3DFVF_XYZRHW | D3DFVF_TEX1);
  d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof quad[0]);
  d->SetTexture(0, nullptr);
  for (int i = 0; i < 4; ++i) d->SetTextureStageState(0, kStates[i], saved[i]);
}

void CursorMouseMoved()
{
  const cursor_record* record = current_record();
  if (!record || record->system_kind) return;
  if (system_arrow()) set_system_arrow(false);
  // Forced, because the recorded visibility may already be 1, and then the device would not be
  // told again.
  if (IsHardwareCursor()) SetCursorVisible(true, true);
}

applied_cursor AppliedCursor()
{
  return applied_cursor{applied_shape, applied_state, applied_frame, objects.software != nullptr};
}
