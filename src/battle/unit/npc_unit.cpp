/*
 * Keeps the state by which AI units hide and reappear, and shares one resist set among units of a
 * tier. An update enrols a lurking unit on the watch list, asks the subclass for a step and sends
 * the matching order. A held visibility token means that a hiding is under way.
 */
#include "battle/unit/npc_unit.h"

#include <map>
#include <utility>

#include "battle/unit/battle_memory.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle::unit {

namespace {

std::int32_t resist_tier(std::int32_t race)
{
  // The tens digit is the tier: 125 and 325 both give 2, 110 gives 1 and 399 gives 9.
  if ((race >= 110 && race <= 199) || (race >= 310 && race <= 399)) return (race % 100) / 10;
  return 0;
}

}  // namespace

npc_unit_t::npc_unit_t(const unit_init_t& init) : unit_t(init) {}

npc_unit_t::~npc_unit_t()
{
  // Releases the token before the resist set; plain member destruction would take them the other
  // way round.
  visibility_token_.reset();
  resist_set_.reset();
}

void npc_unit_t::start_lurking()
{
  lurking = has_passive(info::passive_lurking);
  opacity = 1.0;
  watch_state = lurking ? -1 : 1;
}

logic::ai_t& npc_unit_t::ai_memory()
{
  if (!ai) ai = logic::make_ai_memory(stream, type_word());
  return *ai;
}

bool npc_unit_t::is_hidden() const { return lurking && ai && ai->hidden; }

std::vector<logic::ai_queue_entry_t> npc_unit_t::ai_queue_entries() const
{
  if (!ai) return {};
  return {ai->turn_notes.begin(), ai->turn_notes.end()};
}

void npc_unit_t::enrol_watch()
{
  if (watch_state >= 0) return;
  watch_state = 1;
  // shared_from_this needs a shared_ptr that already owns the unit, so enrolment cannot happen in
  // a constructor.
  visibility_watch_list().push_back(std::static_pointer_cast<npc_unit_t>(shared_from_this()));
}

void npc_unit_t::update_visibility(visibility_orders_t& orders, bool force)
{
  if (!lurking) return;
  enrol_watch();
  switch (visibility_step(force)) {
    case 1:
      hide(orders);
      break;
    case 2:
      show(orders);
      break;
    default:
      break;
  }
}

void npc_unit_t::hide(visibility_orders_t& orders)
{
  ai_memory().hidden = true;
  orders.settle_marks(*this, true);
  const double value = hidden_opacity();
  // The first hide always sends an order. Later ones send it only when the opacity differs, though
  // the flag and the marks are settled each time.
  if (!visibility_token_) {
    visibility_token_ = std::make_shared<std::int32_t>(0);
  } else if (opacity == value) {
    return;
  }
  opacity = value;
  orders.hide(*this, value, visibility_token_);
}

void npc_unit_t::show(visibility_orders_t& orders, bool deactivating)
{
  if (visibility_token_) {
    opacity = 1.0;
    // The token is given away, so the next hide makes a new one and sends its order even at an
    // unchanged opacity.
    orders.show(*this, deactivating, std::move(visibility_token_));
    visibility_token_.reset();
  }
  ai_memory().hidden = false;
  orders.settle_marks(*this, false);
}

complete_resist_set_t* npc_unit_t::complete_resist_passives()
{
  const std::int32_t tier = current_record ? resist_tier(current_record->id) : 0;
  if (tier == 0) return nullptr;
  if (resist_set_ && resist_set_->tier == tier) return resist_set_.get();
  // Weak entries let a set die with its last holder; the next unit of that tier then makes a fresh
  // one.
  static std::map<std::int32_t, std::weak_ptr<complete_resist_set_t>> sets;
  std::shared_ptr<complete_resist_set_t> set = sets[tier].lock();
  if (!set) {
    set = std::make_shared<complete_resist_set_t>();
    set->tier = tier;
    sets[tier] = set;
  }
  resist_set_ = std::move(set);
  return resist_set_.get();
}

std::vector<std::weak_ptr<npc_unit_t>>& visibility_watch_list()
{
  static std::vector<std::weak_ptr<npc_unit_t>> list;
  return list;
}

void refresh_watched_visibility(visibility_orders_t& orders)
{
  std::vector<std::weak_ptr<npc_unit_t>>& watched = visibility_watch_list();
  for (std::size_t i = 0; i < watched.size();) {
    if (const std::shared_ptr<npc_unit_t> npc = watched[i].lock()) {
      npc->update_visibility(orders, true);
      ++i;
    } else {
      // The index stays put, because the next entry has moved into this place.
      watched.erase(watched.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

unit_init_t make_plain_unit_init(system_t* system, std::int32_t& serial, const floor_seed_t& seeds,
                                 const info::unitinf_t& record)
{
  return make_unit_init(system, serial, seeds, record, {0, 0}, 0, 0x10);
}

}  // namespace tobiro::battle::unit
