#include "shell/draw_hooks.h"

#include <list>

namespace {

struct hook_node {
  top_level_draw_hook callback;
  void* argument;
};

std::list<hook_node>& hooks()
{
  static std::list<hook_node> list;
  return list;
}

}  // namespace

void top_level_draw_trampoline(void* object) { static_cast<top_level_drawable*>(object)->draw_top_level(); }

void AddTopLevelDrawHook(top_level_draw_hook callback, void* argument) { hooks().push_back({callback, argument}); }

bool RemoveTopLevelDrawHook(void* object)
{
  for (hook_node& node : hooks()) {
    if (node.argument == object && node.callback == top_level_draw_trampoline) {
      node.callback = nullptr;
      return true;
    }
  }
  return false;
}

void RunTopLevelDrawHooks(bool paused_by_menu)
{
  std::list<hook_node>& list = hooks();
  if (list.empty() || paused_by_menu) return;
  for (auto it = list.begin(); it != list.end();) {
    if (!it->callback) {
      it = list.erase(it);
      continue;
    }
    // A hook may remove itself or others while it runs; the node stays
    // until a later walk finds its callback cleared.
    it->callback(it->argument);
    ++it;
  }
}
