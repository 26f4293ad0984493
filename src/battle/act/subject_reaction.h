// What a target shows after its HP change: the gauges its other vital
// values moved (for a player-side unit), a pop-up weighted by the side it
// was hit from when it showed no HP change, and its cry when a unit of the
// other side struck it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "dungeon/grid.h"
#include "foundation/service_slot.h"

namespace tobiro::Interface {
class interface_t;
class callback_t;
}  // namespace tobiro::Interface

namespace tobiro::battle::act {

class action_t;
struct subject_t;

// The pop-up over a target that was hit or blocked without an HP change to
// show. Stays empty: no pop-up of the HUD is defined for a weight, so none
// shows.
class weighted_popups_t {
 public:
  virtual ~weighted_popups_t() = default;
  virtual void pop(Interface::interface_t& stage, const h_rect_t<int>& area, std::int32_t unit, float weight) = 0;
};

class null_weighted_popups_t : public weighted_popups_t {
 public:
  void pop(Interface::interface_t&, const h_rect_t<int>&, std::int32_t, float) override {}
};
service_slot<weighted_popups_t>& weighted_popups();

// A command that shows the weighted pop-up when driven.
std::shared_ptr<Interface::callback_t> pop_weighted(Interface::interface_t& stage, const h_rect_t<int>& area,
                                                    std::int32_t unit, float weight);

// Heavier the more squarely the target was hit from the front: 0 gives 5,
// 1 and 7 give 4, 3 and 5 give 2, 4 gives 1, anything else 3.
float hit_weight(std::int32_t hit_direction);

// The commands a target adds after its HP presentation, decided from the
// target, the action and whether an HP presentation was made.
struct subject_followup_t {
  // Gauges of a player-side target, from its moved MP, TP and DP.
  bool mp_gauge = false;
  bool tp_gauge = false;
  bool dp_gauge = false;
  // The MP gauge moves at once when nothing else of the target shows.
  bool mp_immediate = false;
  std::optional<float> popup_weight;
  // The cry, by voice id and the record whose voice speaks it.
  std::optional<std::int32_t> cry_voice;
  std::int32_t cry_record = 0;
  // Whether the target showed anything beside its cry.
  bool shown = false;
};
subject_followup_t plan_followup(const subject_t& subject, const action_t& action, bool hp_shown);

}  // namespace tobiro::battle::act
