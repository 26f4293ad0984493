/*
 * Gathers frame rate, display mode and mouse position into a plain fact record, formats that as
 * text and draws it over the finished picture. Formatting and font size depend on their arguments
 * alone, while the drawing reads the window, device and frame state. The rate comes from the last
 * closed interval, so it changes about once a second.
 */
#include "shell/frame_overlay.h"

#include "foundation/format.h"
#include "platform/d3d9.h"
#include "platform/font_desc.h"
#include "shell/display_modes.h"
#include "shell/font_sets.h"
#include "shell/frame_control.h"
#include "shell/main_window.h"
#include "shell/shell_services.h"
#include "shell/window_flags.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

std::u16string FrameOverlayText(const frame_overlay_facts& f)
{
  return format_wide(u"FPS=%.02f%s\r\n%dx%d(%s:%dHz)\r\n%S(%S)\r\n(%ld,%ld)", f.frames_per_second,
                     f.recording ? u" REC" : u"", f.width, f.height, f.full_screen ? u"Full" : u"Win", f.refresh_rate,
                     f.mode_format.c_str(), f.present_format.c_str(), f.mouse_x, f.mouse_y);
}

// Widths up to 1280 give 13; 2560 gives 13 times 1.414, cut to 18.
int FrameOverlayFontHeight(int screen_width) { return int(13.0 * std::max(1.0, std::sqrt(screen_width / 1280.0))); }

void DrawFrameOverlay()
{
  if (!frame_overlay_visible) return;
  device_service& device = *shell_device();
  IDirect3DDevice9Ex* d = device.direct3d_device();
  if (!d) return;
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);

  // This is a copy, so the height set next does not reach the shared font set.
  FontDesc font = GetDefaultFontInfo()->block[0];
  font.font.lfHeight = FrameOverlayFontHeight(main_window::screen_width);
  D3DDISPLAYMODE mode{};
  d->GetDisplayMode(0, &mode);
  int mouse_x = 0, mouse_y = 0;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_GetMouseState(&mouse_x, &mouse_y);
  const FrameControl& f = frame_control;
  frame_overlay_facts facts;
  // Until the first interval closes, rate_interval is 0, and the floor of 0.01 prevents a division
  // by zero. Later, 60 frames in 1.2 s show as 50.00.
  facts.frames_per_second = f.frames_last_second / std::max(0.01, f.rate_interval);
  facts.recording = SDL_WasInit(SDL_INIT_VIDEO) && (SDL_GetModState() & KMOD_SCROLL) != 0;
  facts.width = main_window::screen_width;
  facts.height = main_window::screen_height;
  facts.full_screen = !present_parameters.Windowed;
  facts.refresh_rate = int(mode.RefreshRate);
  facts.mode_format = device.format_name(mode.Format);
  facts.present_format = device.format_name(present_parameters.BackBufferFormat);
  facts.mouse_x = mouse_x;
  facts.mouse_y = mouse_y;
  const std::u16string text = FrameOverlayText(facts);

  const RECT& area = main_window::game_area.rect;
  text_service& texts = *shell_text();
  // The black copy, 2 pixels down and right, is the shadow and must come first so that the green
  // text covers it. If it fails, the second draw is skipped.
  if (!texts.draw_text(font, text, area.left + 2, area.top + 2, 0xFF000000)) return;
  texts.draw_text(font, text, area.left, area.top, 0xFF00FF00);
}
