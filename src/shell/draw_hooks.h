#pragma once
// Drawing run after the 2D layers of every drawn frame: a list of
// (callback, argument) nodes. Removing a hook clears its callback; the next
// drawn frame unlinks the node.

using top_level_draw_hook = void (*)(void* argument);

// The standard callback of the hooks that objects register for themselves:
// it calls the object's draw.
struct top_level_drawable {
  virtual ~top_level_drawable() = default;
  virtual void draw_top_level() = 0;
};
void top_level_draw_trampoline(void* object);

void AddTopLevelDrawHook(top_level_draw_hook callback, void* argument);
// Clears the hook of `object` registered with the trampoline; false when
// there is none.
bool RemoveTopLevelDrawHook(void* object);
// Runs every hook (unless `paused_by_menu`), unlinking the cleared ones.
void RunTopLevelDrawHooks(bool paused_by_menu);
