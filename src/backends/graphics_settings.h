#pragma once
// What the graphics records read of the shell's settings and main window.
// The shell fills these at start-up and when the settings change.
class GlWindow;

struct graphics_settings_t {
  bool enable_image_cache = true;  // "EnableImageCache"
  bool mip_map = false;            // "MipMap"
  int texture_filter_min = 1;      // "TextureFilterMin" code
  int texture_filter_mag = 1;      // "TextureFilterMag" code
  float display_scale = 1.0f;      // back-buffer size over the 1280x720 virtual screen
  unsigned display_adapter = 0;
  unsigned screen_width = 1280, screen_height = 720;  // the screen-size setting
  GlWindow* main_window = nullptr;  // the focus window the device draws into
};

graphics_settings_t& graphics_settings();
