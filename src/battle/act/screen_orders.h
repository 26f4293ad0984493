// The orders that switch screen-wide states: the scope around a unit, the
// unit markers, the alert and sound-mute overlays, the loss and darkness
// overlays, the return of the floor's music, and the lasting effects'
// jump ahead.
#pragma once

#include <cstdint>
#include <memory>
#include <set>

#include "battle/act/toppable.h"

namespace tobiro::battle::act {

// The scope mask while the owner lives; its flag is the mask's size.
class scope_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  std::weak_ptr<void> owner;
  bool scope_flag = false;
};

// Markers on exactly the listed units; later chained orders wait for it.
class marker_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  std::set<std::int32_t> marked;
};

class marker_blind_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  bool blind = false;
};

class upd_marker_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  bool set_mode = false;
  std::int32_t marker_mode = 0;
  bool reveal = false;
};

class show_alert_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  bool on = false;
};

class show_anacoustic_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  bool on = false;
};

// Stops the music and plays the floor's stored music again.
class restore_the_world_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;
};

class show_loss_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  bool on = false;
};

class show_dark_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  float level = 0.0f;
  std::uint32_t key = 0;
};

}  // namespace tobiro::battle::act
