// The commands that animate an actor: passive and looping motions, played
// animations, a change of form, accessories and the puppets preloaded for
// kinds still to come. Each is inert until a driver starts it, and then
// acts on the actor its unit has at that moment (nothing without one).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tobiro::driver {
class node_t;
}

namespace tobiro::puppet {
struct face_ex;
}

namespace tobiro::Interface {

class implement_t;

class animation_commands_t {
 public:
  explicit animation_commands_t(implement_t& impl);
  animation_commands_t(const animation_commands_t&) = delete;
  animation_commands_t& operator=(const animation_commands_t&) = delete;

  std::shared_ptr<driver::node_t> motion(std::int32_t unit, std::int32_t index, std::weak_ptr<const void> owner,
                                         std::shared_ptr<const void> object, bool restart);
  std::shared_ptr<driver::node_t> loop_motion(std::int32_t unit, std::int32_t index, bool on, bool restart);
  std::shared_ptr<driver::node_t> play_animation(std::int32_t unit, std::int32_t index, double min_length,
                                                 std::shared_ptr<const void> object);
  std::shared_ptr<driver::node_t> play_animation(std::int32_t unit, const std::string& name,
                                                 std::shared_ptr<const void> object, puppet::face_ex face,
                                                 double min_length);
  std::shared_ptr<driver::node_t> play_animation(std::int32_t unit, const std::string& name, std::int32_t face_id,
                                                 double min_length, std::shared_ptr<const void> object);
  // Back to the passive animation once an explicit play has finished.
  std::shared_ptr<driver::node_t> reset_animation(std::int32_t unit);
  std::shared_ptr<driver::node_t> change_form(std::int32_t unit, std::int32_t kind, float scale, float opacity,
                                              std::int32_t marker_kind);
  // The model of the btActor record on the slot; names stay inside the
  // data root.
  std::shared_ptr<driver::node_t> attach_accessory(std::int32_t unit, std::int32_t slot, std::int32_t actor_id);
  std::shared_ptr<driver::node_t> preload(std::vector<std::int32_t> kinds);

 private:
  implement_t* impl;
};

}  // namespace tobiro::Interface
