// The camera commands of the stage: the regarded and the watched actor,
// the look-at point, the orbit (yaw, pitch, distance) and the perspective,
// each with the companion values that set how fast the 3D layer glides
// toward it, and the shake. Values that are not numbers select the layer's
// defaults or leave the camera alone.
#pragma once

#include <cstdint>
#include <memory>

namespace tobiro::Interface {

class implement_t;
class callback_t;

class camera_commands_t {
 public:
  explicit camera_commands_t(implement_t& impl);
  camera_commands_t(const camera_commands_t&) = delete;
  camera_commands_t& operator=(const camera_commands_t&) = delete;

  std::shared_ptr<callback_t> regard(std::int32_t unit);
  std::shared_ptr<callback_t> end_regard();
  std::shared_ptr<callback_t> focus(std::int32_t unit);
  std::shared_ptr<callback_t> recentre();
  std::shared_ptr<callback_t> look_at(float x, float y, float z, float companion);
  std::shared_ptr<callback_t> look_at_each(float x, float y, float z, float cx, float cy, float cz);
  std::shared_ptr<callback_t> look_at_cell(float cell_x, float cell_y, float height);
  std::shared_ptr<callback_t> look_at_cell_int(std::int32_t cell_x, std::int32_t cell_y, float height, float companion);
  std::shared_ptr<callback_t> look_at_rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                                           float height);
  std::shared_ptr<callback_t> orbit(float yaw, float pitch, float distance, float companion);
  std::shared_ptr<callback_t> orbit_each(float yaw, float pitch, float distance, float c_yaw, float c_pitch,
                                         float c_distance);
  std::shared_ptr<callback_t> orbit_at_once(float yaw, float pitch, float distance, float companion);
  std::shared_ptr<callback_t> orbit_at_once_each(float yaw, float pitch, float distance, float c_yaw, float c_pitch,
                                                 float c_distance);
  std::shared_ptr<callback_t> perspective(float first, float second, float companion);
  std::shared_ptr<callback_t> perspective_first(float first, float companion);
  std::shared_ptr<callback_t> shake(float amplitude, double duration);
  std::shared_ptr<callback_t> reset_flight();

 private:
  implement_t* impl;
};

}  // namespace tobiro::Interface
