// Where an AI unit's candidate skill would land: the battle's target
// search in each facing the unit may take, with the targets the unit must
// not or need not hit taken out, turned into facing options. A special
// skill aimed at the unit its hold leads to needs no search.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/logic/engine/facing_options.h"
#include "battle/logic/engine/use_resolution.h"
#include "battle/logic/target_search.h"
#include "battle/unit/unit_base.h"

namespace tobiro::battle::logic {

struct warpable_t;

struct facing_search_inputs_t {
  unit::unit_t& user;
  const info::skillinf_t& record;
  const unit::unit_t& foe;
  const warpable_t& relocation;
  std::vector<std::int32_t> facings;
  bool forced = false;
  std::int32_t prescribed = -1;
  // A hostile user tries its present facing first.
  bool current_facing_first = false;
  bool passive_26 = false;
  // The copy of the choice stream the self roll draws on.
  generator_t* choice_copy = nullptr;
};

struct facing_search_result_t {
  // The forced case: the facing to use, -1 when the candidate fails.
  std::int32_t facing = -1;
  facing_options_t options;
  std::shared_ptr<unit::unit_t> preferred;
  bool facing_free = false;
  passive_list_modes_t modes;
  bool nearest_only = false;
};

class facing_search_t {
 public:
  explicit facing_search_t(const facing_search_inputs_t& inputs);

  facing_search_result_t search();

  // The areas of facing `d` with the units this user must not or need not
  // hit taken out; areas left with nothing worth hitting are dropped.
  void narrow(std::vector<aim_t>& areas);
  // The option of the narrowed areas, when they give one.
  bool option_of(const std::vector<aim_t>& areas, std::int32_t facing, facing_option_t& out) const;

  bool is_valid_target(const unit::unit_t& unit);
  bool is_reachable_target(const unit::unit_t& unit);
  bool nearest_only();

 private:
  std::vector<aim_t> targets_in(std::int32_t facing) const;
  bool facing_free_range() const;
  bool listed_by_passive_121(const unit::unit_t& unit) const;
  bool resisted(unit::unit_t& unit);
  void remove_units(std::vector<aim_t>& areas, const std::function<bool(const unit::unit_t&)>& remove) const;

  facing_search_inputs_t in_;
  unit::sight_t sight_;
  bool spare_party_ = false;
  bool spare_player_ = false;
  bool passive_121_ = false;
  bool full_hp_filter_ = false;
  bool resist_filter_ = false;
  std::vector<std::int32_t> inflicted_;
  std::int32_t nearest_only_ = 0;
  passive_list_modes_t modes_{-1, -1};
};

// Removes the unit from every area: its references and the cells inside
// its half-open area rectangle.
void remove_unit_from_areas(std::vector<aim_t>& areas, const battle::unit_t& unit);

}  // namespace tobiro::battle::logic
