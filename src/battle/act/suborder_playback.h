// The playback of the rules' sub-order records, reached through their
// visitor: each kind's commands placed at time points of its action. The
// records stay plain data in the rules; their playback lives here, beside
// the presentation's own kinds they resemble.
#pragma once

#include "battle/act/context.h"
#include "battle/logic/actions/use_order.h"

namespace tobiro::battle::act {

// Plays a sub-order of an action; gives the last command it pushed, empty
// when it shows nothing on the stage.
tail_t play_suborder(suborder_t& suborder, Interface::interface_t& iface, action_waits_t& tracks,
                     timing_record_t& timing);

// One playback per record kind.
tail_t play(actor_condition_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing);
tail_t play(add_actor_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing);
tail_t play(add_valet_cockpit_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing);
tail_t play(begin_hug_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing);
tail_t play(consumption_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing);
tail_t play(dash_actor_t& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing);
tail_t play(dead_to_hide_like_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing);
tail_t play(del_unit_actor_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing);
tail_t play(discard_object_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing);
tail_t play(effect_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing);
tail_t play(erase_actors_t& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing);
tail_t play(footer_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing);
tail_t play(ignite_actor_t& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing);
tail_t play(reset_marker_t& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing);
tail_t play(shake_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing);
tail_t play(show_alert_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing);
tail_t play(show_anacoustic_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing);
tail_t play(show_dark_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing);
tail_t play(show_hp_t& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing);
tail_t play(show_levelup_t& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing);
tail_t play(show_log_t& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing);
tail_t play(show_loss_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing);
tail_t play(singly_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing);
tail_t play(sound_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing);
tail_t play(the_world_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing);
tail_t play(update_detect_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing);
tail_t play(update_marker_t& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing);

}  // namespace tobiro::battle::act
