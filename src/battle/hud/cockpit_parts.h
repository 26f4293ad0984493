// The battle system's cockpit on the battle stage's head-up display. What
// the system decides while the stage still plays earlier moves joins the
// system's chain as HUD commands and reaches the stage's cockpit when it
// runs: log lines, gauges and status values, the MP raise and its flash,
// the valets' panels and gauges, the floor's caption, the alarm and loss
// screens, miasma and the kotodama and youkon pop-ups. The radar mode,
// dark requests and the operation guide act at once, and so does a unit's
// leaving the stage, which the stage reports as its actor is erased: the
// valet's panel slides out (the DP panel with the last one) and the radar
// forgets the unit's blip.
//
// It stands apart from the HUD's own cockpit because the two answer at
// different times: the HUD's cockpit changes the screen when called, while
// the system's requests wait their turn in the chain behind the moves
// still playing.
//
// The stage reports the units leaving it to this cockpit for as long as it
// lives; it is neither copied nor moved.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "battle/system/battle_parts.h"

namespace tobiro::battle {

class stage_parts_t;

class cockpit_parts_t : public cockpit_t {
 public:
  explicit cockpit_parts_t(std::shared_ptr<stage_parts_t> stage);
  ~cockpit_parts_t() override;
  cockpit_parts_t(const cockpit_parts_t&) = delete;
  cockpit_parts_t& operator=(const cockpit_parts_t&) = delete;

  // The floor's name on the narrow caption while the token lives.
  void floor_caption(std::int32_t floor_id, const std::u16string& name, std::shared_ptr<int> token) override;
  void alert_banner(std::int32_t argument) override;
  void anacoustic_banner(std::int32_t argument) override;
  void set_radar_mode(std::int32_t mode) override;
  void log(const std::u16string& text) override;
  void miasma(std::int32_t stage, bool quiet) override;
  void set_operation_guide_now() override;
  // The MP gauge shows the MP against the limit it already has.
  void status_values(std::int32_t mp) override;
  // The shown MP rises by one with a flash of the pip it fills; nothing at
  // the limit.
  void mp_increase() override;
  // A valet's panel shows the unit's HP; the player's refresh also shows
  // the party's DP. Unit 0 refreshes every valet on the floor.
  void refresh_valet_gauge(std::int32_t unit_id) override;
  // The loss screen: on while the first is non-zero, at once while the
  // second is.
  void loss_banner(bool on, bool immediate) override;
  void dark(std::int32_t key, float level) override;
  // The valet's panel, linked to the unit and sorted by its place in the
  // unit chain, with the level the party keeps for it.
  void add_valet_panel(std::int32_t unit_id, std::int32_t record_id, double hp, double max_hp) override;
  // The HUD has no place for entry pictures: none shows.
  void pictures(std::int32_t unit_id, const std::array<std::int32_t, 3>& slots) override;
  void mp_gauge(std::int32_t mp, std::int32_t limit) override;
  // The kotodama's status icon and the youkon picture pop up over the cell.
  void kotodama_popup(std::int32_t id, horizontal_t<int> cell) override;
  void youkon_popup(std::int32_t amount, horizontal_t<int> cell) override;
  void player_gauge(double hp, double max_hp) override;
  // The MP gauge's limit and the TP shown within the TP gauge's limit.
  void party_gauges(std::int32_t max_mp, std::int32_t tp) override;
  void on_unit_removed(std::int32_t unit_id, std::int32_t reason) override;

 private:
  std::shared_ptr<stage_parts_t> stage_;
};

}  // namespace tobiro::battle
