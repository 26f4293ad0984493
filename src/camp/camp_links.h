// What the camp asks of the modes and menus built above it or beside it:
// the battle's data gateway, the effects and the system menu's save, load
// and listener services. Each is installed by its owner; while one is
// missing the camp takes the answer of "nothing there".
#pragma once

#include <functional>
#include <memory>

namespace tobiro::camp {

class io_t;

// A notice of the system menu: sent when it opens and when it closes (then
// with the closing caller's flag; clear means an ordinary close).
struct sysmenu_notice_t {
  bool open = false;
  bool caller_flag = false;
  int pending_page = 0;
};
using sysmenu_listener_t = std::function<void(const sysmenu_notice_t&)>;

struct camp_links_t {
  // The battle's gateway over the running battle; empty when none runs.
  std::function<std::shared_ptr<io_t>()> make_battle_io;
  std::function<void()> clear_all_effects;
  // False when such a menu is open already.
  std::function<bool()> open_save_menu;
  std::function<bool()> open_load_menu;
  // Listeners are told in registration order on opening and in reverse
  // order on closing; a listener is known by its address.
  std::function<bool(const sysmenu_listener_t*)> add_sysmenu_listener;
  std::function<void(const sysmenu_listener_t*)> remove_sysmenu_listener;
};

camp_links_t& camp_links();

}  // namespace tobiro::camp
