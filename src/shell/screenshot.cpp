/*
 * Saves the game's part of the current render target as an image file. SaveScreenshot settles the
 * file name, turns the format setting into a writer, creates the folder and calls write_game_area,
 * which copies the picture to system memory and hands the rows to the image writer. The caller's
 * name is filled in only after a successful write.
 */
#include "shell/screenshot.h"

#include "foundation/format.h"
#include "foundation/resource_paths.h"
#include "platform/d3d9.h"
#include "platform/file_system.h"
#include "platform/image_write.h"
#include "shell/main_window.h"
#include "shell/settings.h"
#include "shell/shell_services.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

bool exists(const std::u16string& path)
{
  std::error_code ignored;
  // The overload with an error code does not throw; a path that cannot be examined counts as free.
  return std::filesystem::exists(native_fs::native_path(path), ignored);
}

bool has_extension(const std::u16string& name)
{
  const std::size_t dot = name.find_last_of(u'.');
  const std::size_t separator = name.find_last_of(u"\\/");
  // A dot in a folder name does not count: in "C:\shots.old\pic" the last dot is at 8 and the last
  // separator at 12, so there is no extension.
  return dot != std::u16string::npos && (separator == std::u16string::npos || dot > separator);
}

// The written formats; the others of the setting's range have no writer.
bool file_format_of(int32_t format, image_file_format& out)
{
  switch (format) {
    case 0:
    // Format 6 is written just as 0 is; only the extension differs.
    case 6:
      out = image_file_format::bmp;
      return true;
    case 1:
      out = image_file_format::jpeg;
      return true;
    case 3:
      out = image_file_format::png;
      return true;
    case 4:
      out = image_file_format::dds;
      return true;
    default:
      return false;
  }
}

bool write_game_area(IDirect3DDevice9Ex* d, const std::u16string& file, image_file_format format)
{
  IDirect3DSurface9* target = nullptr;
  // GetRenderTarget adds a reference, which has to be released on every way out from here on.
  if (FAILED(d->GetRenderTarget(0, &target))) return false;
  D3DSURFACE_DESC desc{};
  target->GetDesc(&desc);
  IDirect3DSurface9* copy = nullptr;
  bool written = false;
  // GetRenderTargetData needs a system-memory surface of the same size and format, so the copy
  // takes all three values from the target's description. Other pixel formats are turned down
  // before anything is created.
  if ((desc.Format == D3DFMT_X8R8G8B8 || desc.Format == D3DFMT_A8R8G8B8) &&
      SUCCEEDED(
          d->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM, &copy, nullptr)) &&
      SUCCEEDED(d->GetRenderTargetData(target, copy))) {
    RECT area = main_window::game_area.rect;
    // Cuts the area to the surface: a right edge of 1920 on a target 1280 wide becomes 1280. An
    // area that is then empty, or starts below 0, writes nothing.
    area.right = std::min<LONG>(area.right, LONG(desc.Width));
    area.bottom = std::min<LONG>(area.bottom, LONG(desc.Height));
    D3DLOCKED_RECT locked{};
    if (area.left >= 0 && area.top >= 0 && area.right > area.left && area.bottom > area.top &&
        SUCCEEDED(copy->LockRect(&locked, &area, D3DLOCK_READONLY))) {
      // The lock covers just the area, so `pBits` is its top left pixel, but the pitch is still
      // that of the whole surface: an area 800 wide uses 3200 bytes of rows at least 5120 apart on
      // a 1280-wide target.
      written = write_image_file(native_fs::native_path(file), format, static_cast<const uint8_t*>(locked.pBits),
                                 int(area.right - area.left), int(area.bottom - area.top), locked.Pitch);
      copy->UnlockRect();
    }
  }
  if (copy) copy->Release();
  target->Release();
  return written;
}

}  // namespace

const char16_t* CaptureExtension(int32_t format)
{
  switch (format) {
    case 0:
      return u".bmp";
    case 1:
      return u".jpg";
    case 3:
      return u".png";
    case 4:
      return u".dds";
    case 6:
      return u".dib";
    default:
      return u".";
  }
}

std::u16string ScreenshotFolder()
{
  // ScreenshotFileName puts its own separator before the name.
  std::u16string folder = make_user_file_path(user_file_kinds, 0, u"ss");
  while (!folder.empty() && (folder.back() == u'\\' || folder.back() == u'/')) folder.pop_back();
  return folder;
}

std::u16string ScreenshotFileName(const std::u16string& folder, const std::tm& when, const char16_t* extension)
{
  // `tm_year` counts from 1900 and `tm_mon` from 0: 5 March 2024, 14:07:09 has 124 and 2, giving
  // "240305_140709". A second picture within that second gets "240305_140709(1)".
  const int year = when.tm_year % 100, month = when.tm_mon + 1;
  std::u16string file = folder + format_wide(u"\\%02d%02d%02d_%02d%02d%02d%s", year, month, when.tm_mday, when.tm_hour,
                                             when.tm_min, when.tm_sec, extension);
  for (int counter = 1; exists(file); ++counter)
    file = folder + format_wide(u"\\%02d%02d%02d_%02d%02d%02d(%d)%s", year, month, when.tm_mday, when.tm_hour,
                                when.tm_min, when.tm_sec, counter, extension);
  return file;
}

bool SaveScreenshot(std::u16string& name)
{
  IDirect3DDevice9Ex* d = shell_device()->direct3d_device();
  if (!d) return false;
  const int32_t format = settings::CaptureFormat;
  const char16_t* extension = CaptureExtension(format);
  std::u16string file;
  if (!name.empty()) {
    file = has_extension(name) ? name : name + extension;
  } else {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    file = ScreenshotFileName(ScreenshotFolder(), local, extension);
  }
  image_file_format file_format{};
  // Checked before the folder is created, so an unsupported format leaves nothing on the disk.
  if (!file_format_of(format, file_format)) return false;
  std::error_code ignored;
  // An error here needs no handling of its own: without the folder the write below fails.
  std::filesystem::create_directories(std::filesystem::path(native_fs::native_path(file)).parent_path(), ignored);
  if (!write_game_area(d, file, file_format)) return false;
  if (name.empty()) name = file;
  return true;
}
