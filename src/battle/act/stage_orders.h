// The orders that change what stands on the stage: they keep objects
// alive until the presentation reaches them, fade actors out and in, add
// and remove actors, decorate them, end a hug, mirror a unit and make
// units speak. Unless noted, a body links its commands after its start
// node and returns that node, holding up nothing that follows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/act/toppable.h"
#include "battle/stage/actor_records.h"
#include "battle/stage/actor_speech.h"
#include "dungeon/grid.h"
#include "foundation/service_slot.h"

namespace tobiro::driver {
class node_t;
}

namespace tobiro::battle {
class unit_t;
}

namespace tobiro::battle::act {

// Moves the run's pending node into the first driver and makes the chain
// wait for it.
class on_enemy_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;
};

// Releases the objects when the presentation reaches it.
class discard_t : public toppable_t {
 public:
  using toppable_t::toppable_t;
  bool guard() override { return !objects.empty(); }
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  std::vector<std::shared_ptr<void>> objects;
};

class waited_discard_t final : public discard_t {
 public:
  using discard_t::discard_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  double delay = 0.0;
};

// Fades the unit's actor toward `alpha` while the owner lives.
class hide_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  std::weak_ptr<const void> owner;
  double alpha = 0.0;
  std::int32_t kind = 0;
  bool instant_in = false;
  bool instant_back = false;
};

class show_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  std::weak_ptr<const void> owner;
  std::int32_t kind = 0;
  bool instant_in = false;
  bool instant_back = false;
};

class hides_t final : public toppable_t {
 public:
  struct entry_t {
    std::weak_ptr<const void> owner;
    double alpha = 0.0;
    std::int32_t unit = 0;
  };
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  std::vector<entry_t> entries;
  bool instant_in = false;
};

// What makes the stage actor of a battle unit. Only a stage that belongs
// to a running battle has one; the null object makes none.
class unit_actor_maker_t {
 public:
  virtual ~unit_actor_maker_t() = default;
  // The command that adds the unit's actor standing on the cell, facing
  // the direction; null when the stage has no battle behind it.
  virtual std::shared_ptr<driver::node_t> add_actor(Interface::interface_t& iface, const battle::unit_t& unit,
                                                    horizontal_t<int> cell, std::int32_t facing) = 0;
};

class null_unit_actor_maker_t : public unit_actor_maker_t {
 public:
  std::shared_ptr<driver::node_t> add_actor(Interface::interface_t&, const battle::unit_t&, horizontal_t<int>,
                                            std::int32_t) override
  {
    return nullptr;
  }
};
service_slot<unit_actor_maker_t>& unit_actor_maker();

// Adds the unit's actor at the stored cell and facing; entry 1 drops it
// in from above with a landing effect.
class add_unit_actor_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  std::weak_ptr<battle::unit_t> source;
  std::int32_t cell_x = 0;
  std::int32_t cell_y = 0;
  std::int32_t facing = 0;
  std::int32_t entry = 0;
};

// Erases the unit's actor, fading it out first when `fade_time` > 0.
class del_unit_actor_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  double fade_time = 0.0;
  // The actor that goes when it is not the order's unit (an order anchored
  // at another unit).
  std::int32_t erased = 0;
};

class modify_actor_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  h_rect_t<int> place{};
  bool force = false;
  Interface::emotion_mark_t aura;
  bool quiet = false;
  std::u16string text;
  double hp = 0.0;
  double hp_max = 0.0;
  std::int32_t hp_style = 0;
};

class actor_condition_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  std::vector<std::int32_t> shown;
  std::vector<Interface::aura_spec_t> auras;
};

class change_aura_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  Interface::aura_spec_t aura_value;
  bool aura_flag = false;
};

class flash_unit_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;
};

// The unit's passive (looping) motion on or off.
class set_passive_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  std::int32_t passive = 0;
  bool on = false;
  bool restart = false;
};

// Places the unit, turns it and ends its hug; later orders wait for it.
class end_hug_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  horizontal_t<int> cell{};
  std::int32_t direction = 0;
};

// The unit's mirror image: a sound and an effect, then half a second.
// The next unit order joins directly in the first driver.
class mirror_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  h_rect_t<int> place{};
};

class speak_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  std::shared_ptr<Interface::voice_candidate_t> voice;
  // Lines of which the stage speaks one, when the order carries a list.
  std::shared_ptr<std::vector<Interface::voice_candidate_t>> voices;
};

class se_speak_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  std::u16string sound;
  std::vector<Interface::voice_candidate_t> voices;
};

}  // namespace tobiro::battle::act
