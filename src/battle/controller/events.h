// What the rules noted during the last uses (captures, youkon gathered,
// kotodama obtained) reaches the battle's scripts as events. Each posting
// call turns its whole list into events, one per distinct entry, and keeps
// the controller busy until every one of them has been handled.
#pragma once

namespace tobiro::battle {

class system_t;

// Each is false when its list was empty and nothing was posted.
bool post_capture_events(system_t& system);
bool post_youkon_events(system_t& system);
bool post_kotodama_events(system_t& system);

}  // namespace tobiro::battle
