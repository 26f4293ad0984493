// The units the AI moves: valets, enemies and the bogey. Beside the unit
// they keep the complete-resist set of their tier, shared by every unit of
// that tier, and, when they carry passive 91, the lurking by which they hide
// from the other side and show themselves again.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/unit/condition_edits.h"
#include "battle/unit/unit_base.h"

namespace tobiro::battle::unit {

class npc_unit_t;

// Where a lurking unit's hide and show orders go, with a copy of its
// visibility token so that the presentation can tell the current hiding
// from an older one. A show hands the token over for good: the hiding ends
// once the orders let it go. `deactivating` marks a unit that leaves the
// battle and is shown at once.
class visibility_orders_t {
 public:
  virtual ~visibility_orders_t() = default;
  virtual void hide(npc_unit_t& unit, double opacity, std::shared_ptr<std::int32_t> token) = 0;
  virtual void show(npc_unit_t& unit, bool deactivating, std::shared_ptr<std::int32_t> token) = 0;
  // Every hide and show, emitted or not, settles whether the unit stands
  // hidden in the presentations already made; nothing where there are none.
  virtual void settle_marks(npc_unit_t&, bool /*hidden*/) {}
};

class npc_unit_t : public unit_t {
 public:
  explicit npc_unit_t(const unit_init_t& init);
  ~npc_unit_t() override;

  // What a lurking unit must do now: 0 nothing, 1 hide, 2 show.
  virtual std::int32_t visibility_step(bool force) = 0;
  virtual double hidden_opacity() const { return 0.0; }

  bool is_visible() const override { return !is_hidden(); }
  bool is_hidden() const override;
  std::vector<logic::ai_queue_entry_t> ai_queue_entries() const override;
  // The AI memory, made on first use.
  logic::ai_t& ai_memory();

  // Puts a lurking unit on the watch list once.
  void enrol_watch();
  void update_visibility(visibility_orders_t& orders, bool force);
  void hide(visibility_orders_t& orders);
  void show(visibility_orders_t& orders, bool deactivating = false);

  // The complete-resist set of the unit's tier (race ids 110-199 and
  // 310-399 by their tens); null for other races.
  complete_resist_set_t* complete_resist_passives();

  double opacity = 0.0;
  // 0 never watched, -1 to be enrolled at the next update, 1 enrolled or
  // never to be.
  std::int32_t watch_state = 0;
  bool lurking = false;

 protected:
  // Lurking from passive 91, shown at full opacity.
  void start_lurking();

 private:
  std::shared_ptr<std::int32_t> visibility_token_;
  std::shared_ptr<complete_resist_set_t> resist_set_;
};

// The lurking units in the order they were enrolled; expired entries are
// erased by whoever walks the list.
std::vector<std::weak_ptr<npc_unit_t>>& visibility_watch_list();
// Every living unit of the watch list decides again whether it hides or
// shows itself, in enrolment order; expired entries leave the list.
void refresh_watched_visibility(visibility_orders_t& orders);

// A creation record for a unit with no place: (0, 0), facing 0, type word
// 0x10.
unit_init_t make_plain_unit_init(system_t* system, std::int32_t& serial, const floor_seed_t& seeds,
                                 const info::unitinf_t& record);

}  // namespace tobiro::battle::unit
