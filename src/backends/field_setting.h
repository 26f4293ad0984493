// SFieldSetting: what a field definition text says about a scene: background,
// sky, camera with its ranges and glide speeds, perspective, lights, ambient
// colour, fog, shadows and glare. Angles are radians, colours 32-bit ARGB.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/d3d9_types.h"
#include "platform/d3dx9_math.h"

// One camera: look-at x, y, z, yaw, pitch, distance.
struct SFieldCamera {
  float at_x = 0.0f;
  float at_y = 0.0f;
  float at_z = 0.0f;
  float yaw = 0.0f;
  float pitch = 0.0f;
  float distance = 0.0f;
};

struct SFieldPerspective {
  float fov = 0.0f;
  float aspect = 0.0f;
  float near_plane = 0.0f;
  float far_plane = 0.0f;
};

// The eye of an orbit camera: the look-at point plus (0, 0, -distance)
// turned by the pitch about x and by the yaw about y.
D3DXVECTOR3 field_eye(const SFieldCamera& camera);

enum field_background_form : std::int32_t { bg_flat = 0, bg_pipe = 1, bg_sphere = 2, bg_landscape = 3 };

struct SFieldSetting {
  SFieldSetting();

  // Reads a field definition text; false when the file is missing (the
  // record is then untouched) or a statement failed (statements before it
  // stay applied).
  bool Load(const std::u16string& path);

  // Glide the live camera or perspective toward a target with this record's
  // speed factors (field_glide); true while any component is more than 0.01
  // away. A frame period of 0 copies the target.
  bool GlideCamera(const SFieldCamera& target, double dt, double period = 1.0 / 60.0);
  bool GlidePerspective(const SFieldPerspective& target, double dt, double period = 1.0 / 60.0);
  D3DXVECTOR3 Eye() const { return field_eye(camera); }
  // The view from the eye to the look-at point plus its offset; while the
  // shake is not 0 the target moves by up to |shake| on each axis, drawn
  // from the global generator.
  void ApplyView() const;
  void ApplyLights() const;
  void ApplyAmbient() const;
  void ApplyFog() const;

  std::u16string bg_image;
  std::array<float, 2> bg_image_values{1.0f, 1.0f};
  std::uint32_t bg_color = 0;
  std::int32_t bg_form = bg_flat;
  float landscape_value = 0.0f;
  std::u16string sky_image;
  std::array<float, 4> sky_geometry{1000.0f, 100.0f, 1000.0f, 9.0f};
  std::array<float, 2> sky_values{0.0f, 0.0f};
  // Two integers, then three reals, in the order the glare effect reads them.
  std::array<std::int32_t, 2> glare_counts{0, 0};
  std::array<float, 3> glare_values{0.0f, 0.0f, 0.0f};
  float shake_amplitude = 0.0f;
  SFieldCamera camera_min;
  SFieldCamera camera_max;
  SFieldCamera camera_speed;
  std::array<float, 3> camera_offset{0.0f, 0.0f, 0.0f};
  SFieldPerspective perspective_speed;
  SFieldCamera camera;
  SFieldPerspective perspective;
  std::array<std::int32_t, 8> light_enable{};
  std::array<D3DLIGHT9, 8> lights{};
  std::uint32_t ambient = 0xFF000000u;
  std::int32_t specular = 0;
  std::int32_t fog_enable = 0;
  std::uint32_t fog_color = 0;
  float fog_start = 0.0f;
  float fog_end = 0.0f;
  float fog_offset = 0.0f;
  std::array<float, 3> shadow_values{0.0f, 0.0f, 0.1f};
  std::array<float, 2> shadowmap_values{0.0f, 0.0f};
  float light_scale = 1.0f;
};

// Each channel (alpha included) times the brightness, rounded and clamped.
std::uint32_t field_scaled_colour(std::uint32_t argb, float brightness);

// One glide step: with k <= 1 (or a period of 0) the target; with dt <= 0
// the current value; else c + (t - c) / (k / (dt / period) + 1).
float field_glide(float current, float target, float k, double dt, double period = 1.0 / 60.0);
constexpr float kFieldSettled = 0.01f;

// Degrees as the texts write them, to the radians the record keeps.
constexpr float kFieldDegree = 0.017453292f;
// The aspect of a record made before there is a back buffer.
constexpr float kFieldDefaultAspect = 1280.0f / 720.0f;
