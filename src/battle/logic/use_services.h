// What a skill use asks of the battle around it that the battle does not
// hold yet: its rule flags, the trigger passives it fires, the reactions it
// queues and the unit that may follow up. The null object answers as a
// battle without rule flags in which nothing fires or reacts.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/service_slot.h"

namespace tobiro::info {
struct skillinf_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

inline constexpr std::uint32_t rule_mp_free = 1u << 1;
inline constexpr std::uint32_t rule_tp_free = 1u << 5;

// A unit answers a use after it ends: a counter (code 0) or a counter
// skill (code 123).
struct reaction_request_t {
  std::weak_ptr<unit::unit_t> reacting;
  std::weak_ptr<unit::unit_t> other;
  std::int32_t zero = 0;
  const info::skillinf_t* skill = nullptr;
  std::int32_t code = 0;
};

class use_services_t {
 public:
  virtual ~use_services_t() = default;
  // Bit 1: MP costs nothing; bit 5: TP costs nothing.
  virtual std::uint32_t rule_flags() = 0;
  // Fires the unit's trigger passive under the label; whether it fired.
  virtual bool fire_trigger(unit::unit_t& unit, std::int32_t passive, std::string_view label) = 0;
  virtual void queue_reaction(const reaction_request_t& request) = 0;
  // The unit that may follow up the use; empty clears it.
  virtual void set_follow_up_actor(std::weak_ptr<unit::unit_t> unit) = 0;
};

// No rule flags: every cost is paid; no trigger fires and no reaction is
// queued.
class null_use_services_t : public use_services_t {
 public:
  std::uint32_t rule_flags() override { return 0; }
  bool fire_trigger(unit::unit_t&, std::int32_t, std::string_view) override { return false; }
  void queue_reaction(const reaction_request_t&) override {}
  void set_follow_up_actor(std::weak_ptr<unit::unit_t>) override {}
};

service_slot<use_services_t>& use_services();

}  // namespace tobiro::battle::logic
