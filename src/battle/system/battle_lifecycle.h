// The life of a battle in the Battle process: created by a script (or from
// a saved backup), run, held or hidden, and released.
#pragma once

namespace tobiro::battle {

// Drops an earlier battle, tops up the MP when entering, and makes the
// process with a new system; false (with a log line) when the earlier
// battle's process survives its release or the system cannot be made.
bool battle_initialize(bool hide_party_status, bool enter);
// Brings the process to the top, starts its first run and plays the
// opening; false without a battle.
bool battle_run();
void battle_set_visible(bool on);
bool battle_is_visible();
// on: running; off with keep: held (still updated); off: stopped.
void battle_set_active(bool on, bool keep);
bool battle_is_active();
void battle_release();
// Drops the Battle process alone, as the game-data reset does.
void drop_battle_process();
// The set-up is finished: the controller's preparation, and the previous
// battle's resources are let go.
void battle_initialized();

bool battle_has_restore();
// Consumes the pending backup and rebuilds the battle from it; false (and
// no battle) when there is none or it holds no keyed group.
bool battle_restore_data();

}  // namespace tobiro::battle
