/*
 * Turns the display settings and Direct3D's answers into presentation parameters and sorted mode
 * lists. A refresh reads the settings, builds the parameters and only then enumerates, because
 * enumeration filters by the back-buffer format just chosen. Whether window sizes or full-screen
 * modes are offered follows the built parameters, not the setting, since an unsuitable desktop
 * format forces full screen. The parameters and the adapter are globals, and a refresh also writes
 * corrected values back to the settings.
 */
#include "shell/display_modes.h"

#include "foundation/registry.h"
#include "platform/d3d9.h"
#include "shell/desktop_size.h"
#include "shell/local_text.h"
#include "shell/settings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <tuple>

namespace {

// Any format outside the three 16-bit ones counts as 32, an unknown one included.
uint32_t bits_per_pixel(D3DFORMAT format)
{
  switch (format) {
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
      return 16;
    default:
      return 32;
  }
}

// The scale in ten-thousandths, as an integer so that equal fits tie exactly. 1920x1080 and
// 1920x1200 both give 15000; their widths tie as well, so the height decides.
int32_t fit_score(const display_mode_t& m) { return int32_t(std::min(m.width / 1280.0, m.height / 720.0) * 10000); }

}  // namespace

bool CompareDisplayModes(const display_mode_t& a, const display_mode_t& b)
{
  return std::make_tuple(bits_per_pixel(a.format), fit_score(a), a.width, a.height, a.refresh_rate, a.adapter) <
         std::make_tuple(bits_per_pixel(b.format), fit_score(b), b.width, b.height, b.refresh_rate, b.adapter);
}

void EnumerateDisplayModes(const display_checks_t& checks, std::vector<display_mode_t>& list, bool window)
{
  // Cleared before the check, so without a Direct3D object the caller gets an empty list and not
  // the previous one.
  list.clear();
  if (!checks.d3d) return;
  const uint32_t adapters = window ? 1 : checks.d3d->GetAdapterCount();
  D3DDISPLAYMODE desktop{};
  checks.d3d->GetAdapterDisplayMode(0, &desktop);
  for (uint32_t adapter = 0; adapter < adapters; ++adapter) {
    for (D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5}) {
      D3DDISPLAYMODE mode{};
      for (uint32_t i = 0; checks.d3d->EnumAdapterModes(adapter, format, i, &mode) != D3DERR_INVALIDCALL; ++i) {
        if (mode.Width < 800 || mode.Height < 600) continue;
        // Only modes in the device's format stay, which is why `BuildPresentParameters` has to run
        // first. Asking for both formats above covers either choice.
        if (mode.Format != present_parameters.BackBufferFormat) continue;
        if (window) {
          if (mode.Width >= desktop.Width || mode.Height >= desktop.Height) continue;
          // A size comes back once per refresh rate; a window has no rate of its own, so the first
          // entry for each size is enough.
          const bool known = std::any_of(list.begin(), list.end(), [&](const display_mode_t& m) {
            return m.width == mode.Width && m.height == mode.Height;
          });
          if (known) continue;
        }
        list.push_back({mode.Width, mode.Height, mode.RefreshRate, mode.Format, int32_t(adapter)});
      }
    }
  }
}

void BuildPresentParameters(const display_checks_t& checks)
{
  D3DPRESENT_PARAMETERS& p = present_parameters;
  // Full screen when asked for, or when the desktop's format cannot be drawn on.
  const bool windowed = settings::Fullscreen == 0 && (checks.capability_flags & 2) != 0;
  p.Windowed = windowed ? TRUE : FALSE;
  // A window always uses adapter 0; the adapter setting counts in full screen only.
  present_adapter = windowed ? 0 : uint32_t(settings::DisplayAdapter);
  p.SwapEffect = checks.discard_swap ? D3DSWAPEFFECT_DISCARD : D3DSWAPEFFECT_COPY;
  p.BackBufferFormat = settings::Fullcolor && (checks.capability_flags & 1) ? D3DFMT_X8R8G8B8 : D3DFMT_R5G6B5;
  // A window takes the desktop's format. If the query fails, the format chosen from the settings
  // above stays.
  if (windowed && checks.d3d) {
    D3DDISPLAYMODE desktop{};
    if (SUCCEEDED(checks.d3d->GetAdapterDisplayMode(present_adapter, &desktop))) p.BackBufferFormat = desktop.Format;
  }
  p.EnableAutoDepthStencil = TRUE;
  // Tests against the final back-buffer format, so it must come after the choice above. Without a
  // Direct3D object nothing matches and D3DFMT_D15S1 is used.
  auto matches = [&](D3DFORMAT depth) {
    return checks.d3d && SUCCEEDED(checks.d3d->CheckDepthStencilMatch(present_adapter, D3DDEVTYPE_HAL,
                                                                      p.BackBufferFormat, p.BackBufferFormat, depth));
  };
  const D3DFORMAT stored = static_cast<D3DFORMAT>(settings::DepthFormat);
  if (stored != 0 && matches(stored))
    p.AutoDepthStencilFormat = stored;
  else if (matches(D3DFMT_D24S8))
    p.AutoDepthStencilFormat = D3DFMT_D24S8;
  else if (matches(D3DFMT_D24X4S4))
    p.AutoDepthStencilFormat = D3DFMT_D24X4S4;
  else
    p.AutoDepthStencilFormat = D3DFMT_D15S1;
  // Direct3D 9 requires a refresh rate of 0 for a windowed device.
  p.FullScreen_RefreshRateInHz = windowed ? 0 : uint32_t(settings::RefreshRate);
  p.PresentationInterval = settings::Vsync ? D3DPRESENT_INTERVAL_DEFAULT : D3DPRESENT_INTERVAL_IMMEDIATE;
  // No setting asks for multisampling (the store holds none and the
  // launcher stores none), so there is no type to check against the formats.
  p.MultiSampleType = 0;
}

display_lists_t RefreshDisplayPage(const display_checks_t& checks)
{
  display_lists_t lists;
  settings::read_rows(settings::read_step::display);
  BuildPresentParameters(checks);
  // The settings are read and the parameters filled even when there is no Direct3D object; only
  // the lists stay empty.
  if (!checks.d3d) return lists;
  D3DDISPLAYMODE desktop{};
  checks.d3d->GetAdapterDisplayMode(0, &desktop);
  // The cast also catches negative values: -1 becomes 4294967295, which is past any adapter count,
  // and is reset to 0.
  if (uint32_t(settings::DisplayAdapter) >= checks.d3d->GetAdapterCount()) settings::DisplayAdapter = 0;
  if (present_parameters.Windowed) settings::DisplayAdapter = 0;
  if (settings::RefreshRate == 0) settings::RefreshRate = int32_t(desktop.RefreshRate);
  // A height of 0 would divide by zero, so 16:9 stands in for it.
  lists.screen_aspect =
      settings::ScreenHeight == 0 ? 16.0 / 9.0 : double(settings::ScreenWidth) / settings::ScreenHeight;

  EnumerateDisplayModes(checks, lists.fullscreen, false);
  std::sort(lists.fullscreen.begin(), lists.fullscreen.end(), CompareDisplayModes);
  // The sort is ascending, so the last entry is the best mode and its adapter the best adapter.
  if (!lists.fullscreen.empty()) lists.best_adapter = lists.fullscreen.back().adapter;

  if (!present_parameters.Windowed) {
    lists.offered = lists.fullscreen;
    return lists;
  }
  EnumerateDisplayModes(checks, lists.offered, true);
  // Searches the list as it is at each call, so the later check also sees entries added in
  // between.
  auto has = [&lists](uint32_t w, uint32_t h) {
    return std::any_of(lists.offered.begin(), lists.offered.end(),
                       [w, h](const display_mode_t& m) { return m.width == w && m.height == h; });
  };
  const D3DFORMAT format = present_parameters.BackBufferFormat;
  if (!has(1280, 720)) {
    // Enumeration keeps only sizes smaller than the desktop, so a 1280x720 desktop gets its own
    // size here. On a 1024x768 desktop 800x600 is added instead, and a saved 1280x720 is lowered
    // to it with a 4:3 aspect.
    if (desktop.Width >= 1280 && desktop.Height >= 720) {
      lists.offered.push_back({1280, 720, 0, format, 0});
    } else {
      lists.offered.push_back({800, 600, 0, format, 0});
      if (settings::ScreenWidth >= 1280 || settings::ScreenHeight >= 720) {
        settings::ScreenWidth = 800;
        settings::ScreenHeight = 600;
        lists.screen_aspect = 4.0 / 3.0;
      }
    }
  }
  const display_size desktop_size = GetDesktopSize();
  // The automatically chosen size must be selectable even if enumeration did not yield it. Added
  // entries carry refresh rate 0, as they describe windows.
  if (!has(uint32_t(desktop_size.width), uint32_t(desktop_size.height)))
    lists.offered.push_back({uint32_t(desktop_size.width), uint32_t(desktop_size.height), 0, format, 0});
  // Sorted only now, so that the added sizes fall into place among the enumerated ones.
  std::sort(lists.offered.begin(), lists.offered.end(), CompareDisplayModes);
  return lists;
}

std::u16string resolution_entry_text(const display_mode_t& mode, bool window_mode, const display_lists_t& lists)
{
  char buffer[64];
  // The full-screen list may be empty: `any_of` then never calls the test, so `front()` is not
  // reached.
  const bool several_adapters =
      std::any_of(lists.fullscreen.begin(), lists.fullscreen.end(),
                  [&](const display_mode_t& m) { return m.adapter != lists.fullscreen.front().adapter; });
  if (window_mode)
    std::snprintf(buffer, sizeof buffer, "%4u x %4u", mode.width, mode.height);
  else if (several_adapters)
    std::snprintf(buffer, sizeof buffer, "#%d  %4u x %4u %uHz", mode.adapter + 1, mode.width, mode.height,
                  mode.refresh_rate);
  else
    std::snprintf(buffer, sizeof buffer, "%4u x %4u %uHz", mode.width, mode.height, mode.refresh_rate);
  // The buffer holds only ASCII, so widening each char gives valid UTF-16.
  std::u16string text(buffer, buffer + std::strlen(buffer));
  if (window_mode) {
    // Only adapter 0 is compared, the one windows are shown on.
    const bool full_screen_too = std::any_of(
        lists.fullscreen.begin(), lists.fullscreen.end(),
        [&](const display_mode_t& m) { return m.adapter == 0 && m.width == mode.width && m.height == mode.height; });
    if (!full_screen_too) text += system_text(93);
  }
  // 2560x1080 is 2.37 and gets the first note, 1920x1200 is 1.6 and gets the second, and 1366x768
  // is 1.779, close enough to 1.778 for none.
  const double aspect = double(mode.width) / double(mode.height), standard = 16.0 / 9.0;
  if (aspect - standard > 0.01)
    text += system_text(78);
  else if (standard - aspect > 0.01)
    text += system_text(79);
  return text;
}
