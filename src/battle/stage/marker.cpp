/*
 * Decides whether a unit's marker shows, and keeps the stage's set of recorded units, which goes
 * into the battle's document and comes back from it. update judges by kind, then the recorded
 * flag, then watch and holds, and last by the stage's marker mode. A watched marker kept back by a
 * hold or by the blind flag gets a watcher in the core, which runs update again once the holds
 * have gone.
 */
#include "battle/stage/marker.h"

#include <utility>

#include "battle/stage/marker_refresh.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_implement.h"
#include "game_data/store/game_data_store.h"
#include "runtime/advancer.h"
#include "runtime/core.h"
#include "runtime/pre_shared.h"
#include "runtime/suicider.h"
#include "tlib/tdx_value.h"
#include "tlib/tdx_writer.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::Interface {
namespace {

constexpr std::int32_t kAlwaysKind = 13;

// The mode bit that shows a kind 1..12.
std::int32_t mode_bit(std::int32_t kind)
{
  // Kinds 5 and 6 share a bit, as do 7 to 12: a mode of 0x42 shows kinds 5 to 12 and none of 1 to
  // 4.
  switch (kind) {
    case 1:
      return 0x04;
    case 2:
      return 0x20;
    case 3:
      return 0x10;
    case 4:
      return 0x08;
    case 5:
    case 6:
      return 0x40;
    default:
      return kind >= 7 && kind <= 12 ? 0x02 : 0;
  }
}

template <class Weak>
void prune_back(std::vector<Weak>& list)
{
  while (!list.empty() && list.back().expired()) list.pop_back();
}

}  // namespace

bool& marker_blind()
{
  static bool blind = false;
  return blind;
}

// Re-evaluates its marker once the marker's holders have all gone.
class marker_t::watcher_t : public suicider::node_t, public advancer::node_t {
 public:
  watcher_t(const std::shared_ptr<watcher_t>&, std::weak_ptr<actor_t> owner_, marker_t* marker_, implement_t* impl_)
      : owner(std::move(owner_)), marker(marker_), impl(impl_)
  {
  }

  void advance(const inputter::state_t&) override
  {
    // The marker is a raw pointer into the actor, so it may be touched only while the owner lives.
    if (!owner.expired()) {
      if (marker->held()) return;
      // The blind flag is lifted for this one update, since update would otherwise refuse to show
      // a watched marker, and is then put back for the others.
      const bool blind = std::exchange(marker_blind(), false);
      marker->update(*impl);
      marker_blind() = blind;
    }
    suicide();
  }

  std::weak_ptr<actor_t> owner;
  marker_t* marker;
  implement_t* impl;
};

bool marker_t::held()
{
  prune_back(holds);
  // After pruning, a list that is not empty ends in a live holder, so emptiness alone gives the
  // answer.
  return !holds.empty();
}

void marker_t::update(implement_t& impl)
{
  if (kind == 0) {
    shown = false;
    return;
  }
  // A recorded marker is settled before holds and blindness are looked at, so neither can hide it.
  if (kind == kAlwaysKind || recorded) {
    shown = true;
    return;
  }
  if (watched) {
    if (!marker_blind()) {
      shown = !held();
      if (shown) {
        if (kind >= 1 && kind <= 6) {
          recorded = true;
          impl.recorded_markers.for_change().insert(unit);
        }
        return;
      }
    }
    // The weak watcher pointer limits a marker to one living watcher. Control then goes on to the
    // mode test, so a held marker can still show through its mode bit.
    if (!owner.expired() && watcher.expired() && impl.core) {
      std::shared_ptr<watcher_t> made = pre_shared::make<watcher_t>(owner, this, &impl);
      impl.core->advancers.add(made);
      suicider::own(impl.core->owned, made);
      watcher = made;
    }
  }
  shown = impl.marker_mode != 0 && kind >= 1 && kind <= 12 && (impl.marker_mode & mode_bit(kind)) != 0;
}

void marker_t::forget(implement_t& impl)
{
  shown = false;
  if (kind == kAlwaysKind) {
    recorded = true;
    return;
  }
  if (!recorded) return;
  recorded = false;
  impl.recorded_markers.for_change().erase(unit);
}

void marker_t::hold(std::weak_ptr<const void> holder, implement_t& impl)
{
  if (holder.expired()) return;
  prune_back(holds);
  holds.push_back(std::move(holder));
  update(impl);
}

void save_markers(implement_t& impl, tdx_writer_t& writer)
{
  const data::section_bytes_t& bytes = impl.recorded_markers.bytes();
  writer.key("marker");
  writer.binary(bytes.data(), bytes.data() + bytes.size());
}

std::set<std::int32_t> load_markers(implement_t& impl, const tdx_value_t& document)
{
  std::pair<tdx_cursor, tdx_cursor> range{nullptr, nullptr};
  if (const tdx_value_t* member = document.find("marker"); member && member->is_slice()) range = member->binary_range();
  if (range.first)
    impl.recorded_markers.assign_bytes(range.first, range.second);
  else
    impl.recorded_markers.assign_bytes(nullptr, nullptr);
  std::set<std::int32_t> ids = std::move(impl.recorded_markers.get());
  // A moved-from set is valid but not surely empty, hence the explicit clear.
  impl.recorded_markers.for_change().clear();
  return ids;
}

service_slot<marker_refresher_t>& marker_refresher()
{
  return null_object_slot<marker_refresher_t, null_marker_refresher_t>();
}
const slot_listing listed_marker_refresher{marker_refresher};

}  // namespace tobiro::Interface

namespace tobiro::Interface {

void actor_t::hold_marker(std::weak_ptr<const void> holder) { marker.hold(std::move(holder), *implement); }

}  // namespace tobiro::Interface
