/*
 * Routes a sub-order to the playback written for its concrete type and hands back the last command
 * that playback pushed. play_suborder makes a visitor for one call, the record's accept picks the
 * visit overload, and that overload stores its result in the visitor. The interface, tracks and
 * timing record are passed through by reference, so what a playback changes in them is seen by the
 * caller.
 */
#include "battle/act/suborder_playback.h"

#include <utility>

#include "battle/logic/actions/entry_orders.h"
#include "battle/logic/actions/field_suborders.h"
#include "battle/logic/actions/floor_suborders.h"
#include "battle/logic/actions/result_suborders.h"
#include "battle/logic/engine/consumption_suborder.h"
#include "battle/logic/actions/timed_suborders.h"

namespace tobiro::battle::act {

namespace {

// Overloads of play are chosen by static type at compile time, so each kind needs its own visit
// even though the bodies read alike. A new record kind needs both a play overload and a visit
// here.
class suborder_player_t final : public suborder_visitor_t {
 public:
  suborder_player_t(Interface::interface_t& iface_, action_waits_t& tracks_, timing_record_t& timing_)
      : iface(iface_), tracks(tracks_), timing(timing_)
  {
  }

  // A record that arrives as a plain suborder_t shows nothing, and last stays as constructed.
  void visit(suborder_t&) override {}
  // These records carry their own playback, so run is called on them instead of a play overload.
  void visit(played_suborder_t& own) override { last = own.run(iface, tracks, timing); }
  void visit(actor_condition_so& so) override { last = play(so, iface, tracks, timing); }
  void visit(add_actor_so& so) override { last = play(so, iface, tracks, timing); }
  void visit(add_valet_cockpit_so& so) override { last = play(so, iface, tracks, timing); }
  void visit(begin_hug_so& so) override { last = play(so, iface, tracks, timing); }
  void visit(consumption_so& so) override { last = play(so, iface, tracks, timing); }
  void visit(dash_actor_t& so) override { last = play(so, iface, tracks, timing); }
  void visit(dead_to_hide_like_so& so) override { last = play(so, iface, tracks, timing); }
  void visit(del_unit_actor_so& so) override { last = play(so, iface, tracks, timing); }
  void visit(discard_object_so& so) override { last = play(so, iface, tracks, timing); }
  void visit(effect_so& so) override { last = play(so, iface, tracks, timing); }
  void visit(erase_actors_t& so) override { last = play(so, iface, tracks, timing); }
  void visit(footer_so& so) override { last = play(so, iface, tracks, timing); }
  void visit(ignite_actor_t& so) override { last = play(so, iface, tracks, timing); }
  void visit(reset_marker_t& so) override { last = play(so, iface, tracks, timing); }
  void visit(shake_so& so) override { last = play(so, iface, tracks, timing); }
  void visit(show_alert_so& so) override { last = play(so, iface, tracks, timing); }
  void visit(show_anacoustic_so& so) override { last = play(so, iface, tracks, timing); }
  void visit(show_dark_so& so) override { last = play(so, iface, tracks, timing); }
  void visit(show_hp_t& so) override { last = play(so, iface, tracks, timing); }
  void visit(show_levelup_t& so) override { last = play(so, iface, tracks, timing); }
  void visit(show_log_t& so) override { last = play(so, iface, tracks, timing); }
  void visit(show_loss_so& so) override { last = play(so, iface, tracks, timing); }
  void visit(singly_so& so) override { last = play(so, iface, tracks, timing); }
  void visit(sound_so& so) override { last = play(so, iface, tracks, timing); }
  void visit(the_world_so& so) override { last = play(so, iface, tracks, timing); }
  void visit(update_detect_so& so) override { last = play(so, iface, tracks, timing); }
  void visit(update_marker_t& so) override { last = play(so, iface, tracks, timing); }

  // Borrowed from the caller; the visitor must not outlive the call that made it.
  Interface::interface_t& iface;
  action_waits_t& tracks;
  timing_record_t& timing;
  tail_t last;
};

}  // namespace

tail_t play_suborder(suborder_t& suborder, Interface::interface_t& iface, action_waits_t& tracks,
                     timing_record_t& timing)
{
  // A fresh visitor per call keeps the result of an earlier sub-order from leaking into this one.
  suborder_player_t player(iface, tracks, timing);
  suborder.accept(player);
  // A member is not moved out implicitly on return, so without std::move this would be a copy.
  return std::move(player.last);
}

}  // namespace tobiro::battle::act
