// The keyword table shared by the definition texts: material texts and field
// texts look words up in one table and act on the index.
#pragma once

#include <cstdint>

enum definition_keyword : std::int32_t {
  kw_none = -1,
  kw_texture = 0,
  kw_material = 1,
  kw_title = 51,
  kw_bg_image = 52,
  kw_bg_color = 53,
  kw_bg_form = 54,
  kw_flat = 55,
  kw_pipe = 56,
  kw_sphere = 57,
  kw_landscape = 58,
  kw_sky = 59,
  kw_camera = 60,
  kw_camera_pos = 61,
  kw_camera_axis = 62,
  kw_camera_angle = 63,
  kw_camera_zoom = 64,
  kw_camera_speed = 65,
  kw_camera_offset = 66,
  kw_perspective = 67,
  kw_light = 68,
  kw_light_diffuse = 69,
  kw_light_specular = 70,
  kw_light_ambient = 71,
  kw_light_dir = 72,
  kw_ambient = 73,
  kw_specular = 74,
  kw_fog = 75,
  kw_shadow = 76,
  kw_shadowmap = 77,
  kw_glare = 78,
};

// The index of the word, compared without case; kw_none when it is not in the table.
std::int32_t find_definition_keyword(const char* token);
