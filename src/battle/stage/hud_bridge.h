// What the stage's commands bring to the head-up display: the footer below
// an actor, its condition icons and auras, and the markers of the radar.
// Each is inert until a driver starts it, and then acts on the actors the
// units have at that moment (nothing without one).
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tobiro::driver {
class node_t;
}

namespace tobiro::Interface {

class implement_t;
class command_chains_t;
struct aura_spec_t;

class hud_bridge_t {
 public:
  hud_bridge_t(implement_t& impl, command_chains_t& chains);
  hud_bridge_t(const hud_bridge_t&) = delete;
  hud_bridge_t& operator=(const hud_bridge_t&) = delete;

  std::shared_ptr<driver::node_t> footer_text(std::int32_t unit, const std::u16string& text);
  std::shared_ptr<driver::node_t> footer_hp(std::int32_t unit, double current, double maximum, std::int32_t style);
  std::shared_ptr<driver::node_t> footer(std::int32_t unit, const std::u16string& text, std::int32_t style,
                                         double current, double maximum);
  std::shared_ptr<driver::node_t> conditions(std::int32_t unit, std::vector<std::int32_t> icons,
                                             std::vector<aura_spec_t> auras);
  std::shared_ptr<driver::node_t> set_aura(std::int32_t unit, const aura_spec_t& spec, bool on);
  std::shared_ptr<driver::node_t> hold_footer_gauges(std::weak_ptr<const void> holder);
  std::shared_ptr<driver::node_t> marker(std::set<std::int32_t> units);
  std::shared_ptr<driver::node_t> reset_marker(std::set<std::int32_t> units);
  std::shared_ptr<driver::node_t> set_marker_blind(bool blind);
  // Updates every marker; the floor map follows the marker mode's first bit.
  std::shared_ptr<driver::node_t> refresh_markers(bool keep);
  std::shared_ptr<driver::node_t> hide_marker(std::int32_t unit, std::weak_ptr<const void> holder);
  std::shared_ptr<driver::node_t> pin_marker(std::int32_t unit, std::weak_ptr<const void> holder);

  // A restored battle's markers, at once: the recorded set starts empty,
  // the given units are watched again and record themselves anew, then
  // every marker is refreshed with the keep flag.
  void restart_markers(const std::set<std::int32_t>& units, bool refresh);

 private:
  implement_t* impl;
  command_chains_t* chains;
};

}  // namespace tobiro::Interface
