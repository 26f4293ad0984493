// The kinds of sub-order the rules append to an action, each handed to its
// own overload by the record's `accept`. The presentation plays an action's
// sub-orders with one; a kind that shows nothing comes as a plain
// sub-order, and a kind the presentation makes for itself plays itself.
#pragma once

namespace tobiro::battle::act {

struct suborder_t;
struct played_suborder_t;
struct actor_condition_so;
struct add_actor_so;
struct add_valet_cockpit_so;
struct begin_hug_so;
struct consumption_so;
struct dash_actor_t;
struct dead_to_hide_like_so;
struct del_unit_actor_so;
struct discard_object_so;
struct effect_so;
struct erase_actors_t;
struct footer_so;
struct ignite_actor_t;
struct reset_marker_t;
struct shake_so;
struct show_alert_so;
struct show_anacoustic_so;
struct show_dark_so;
struct show_hp_t;
struct show_levelup_t;
struct show_log_t;
struct show_loss_so;
struct singly_so;
struct sound_so;
struct the_world_so;
struct update_detect_so;
struct update_marker_t;

class suborder_visitor_t {
 public:
  virtual void visit(suborder_t& plain) = 0;
  virtual void visit(played_suborder_t& own) = 0;
  virtual void visit(actor_condition_so& so) = 0;
  virtual void visit(add_actor_so& so) = 0;
  virtual void visit(add_valet_cockpit_so& so) = 0;
  virtual void visit(begin_hug_so& so) = 0;
  virtual void visit(consumption_so& so) = 0;
  virtual void visit(dash_actor_t& so) = 0;
  virtual void visit(dead_to_hide_like_so& so) = 0;
  virtual void visit(del_unit_actor_so& so) = 0;
  virtual void visit(discard_object_so& so) = 0;
  virtual void visit(effect_so& so) = 0;
  virtual void visit(erase_actors_t& so) = 0;
  virtual void visit(footer_so& so) = 0;
  virtual void visit(ignite_actor_t& so) = 0;
  virtual void visit(reset_marker_t& so) = 0;
  virtual void visit(shake_so& so) = 0;
  virtual void visit(show_alert_so& so) = 0;
  virtual void visit(show_anacoustic_so& so) = 0;
  virtual void visit(show_dark_so& so) = 0;
  virtual void visit(show_hp_t& so) = 0;
  virtual void visit(show_levelup_t& so) = 0;
  virtual void visit(show_log_t& so) = 0;
  virtual void visit(show_loss_so& so) = 0;
  virtual void visit(singly_so& so) = 0;
  virtual void visit(sound_so& so) = 0;
  virtual void visit(the_world_so& so) = 0;
  virtual void visit(update_detect_so& so) = 0;
  virtual void visit(update_marker_t& so) = 0;

 protected:
  ~suborder_visitor_t() = default;
};

}  // namespace tobiro::battle::act
