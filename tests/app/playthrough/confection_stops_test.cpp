// A stop of the demo's first battle floor, from the demo save: Aki's
// Confection from the camp's skills over the battle opens the list of what
// the party carries, where the rice ball is the one food; choosing it turns
// it into sweets as the player's turn, which the battle log tells.
#include "app/playthrough/play_helpers.h"
#include "battle/hud/cockpit.h"
#include "battle/stage/stage_parts.h"
#include "battle/system/battle_system.h"
#include "camp/camp_node.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/menus/food_menu.h"
#include "camp/skills/skill_menu.h"
#include "foundation/string_cast.h"
#include "game_data/store/game_data_store.h"
#include "runtime/widget/menu.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

class ConfectionStops : public Playthrough {};

constexpr std::int32_t kRiceBall = 83886097, kToffee = 83886096;

// The list the camp's menu over the battle has in front.
tobiro::camp::itemlike_menu_t* front_list()
{
  const auto& stack = tobiro::camp::focus_stack();
  if (stack.empty()) return nullptr;
  const std::shared_ptr<tobiro::camp::node_t> node = stack.back().lock();
  return dynamic_cast<tobiro::camp::itemlike_menu_t*>(node.get());
}

template <class Plugin>
bool front_list_is()
{
  tobiro::camp::itemlike_menu_t* list = front_list();
  return list && list->menu && dynamic_cast<Plugin*>(&list->plugin()) != nullptr;
}

// The object of the front list's row under the cursor: a skill or an item
// id, 0 for any other row.
std::uint32_t row_under_the_cursor()
{
  tobiro::camp::itemlike_menu_t* list = front_list();
  const any::CAny* payload = list && list->menu ? list->menu->payload_of(list->current_item()) : nullptr;
  if (!payload || !payload->Holds<tobiro::camp::row_payload_t>()) return 0;
  const auto& row = payload->As<tobiro::camp::row_payload_t>().row;
  return row ? row->key().first : 0;
}

// Down every ten frames until the row under the cursor holds `id`.
bool down_to(play_driver& d, std::uint32_t id)
{
  if (row_under_the_cursor() == id) return true;
  if (d.step_frames() % 10 == 5) d.tap_key(SDLK_DOWN);
  return false;
}

std::size_t carried(std::int32_t id)
{
  const auto& items = tobiro::data::item_section_get(tobiro::data::game_data_store().items).items;
  return std::size_t(std::count_if(items.begin(), items.end(), [id](const auto& item) { return item.id == id; }));
}

std::string battle_log()
{
  tobiro::battle::system_t* system = tobiro::battle::running_system();
  auto* parts = system ? dynamic_cast<tobiro::battle::stage_parts_t*>(system->parts.stage.get()) : nullptr;
  tobiro::Interface::cockpit_t* hud = parts && parts->stage.impl ? parts->stage.impl->cockpit.get() : nullptr;
  std::string lines;
  if (!hud) return lines;
  for (const tobiro::Interface::log_entry_t& entry : hud->sorted_log()) {
    const auto u = tobiro::wide_to_utf8_string_t(entry.text.c_str(), entry.text.length());
    lines += std::string(reinterpret_cast<const char*>(u.c_str()), u.length()) + "\n";
  }
  return lines;
}

TEST_F(ConfectionStops, ConfectionTurnsTheRiceBallIntoSweets)
{
  put_the_demo_save_in_slot_1();
  expect_played(start_game([this](play_driver& driver) {
    from_the_demo_save_to_the_first_turn(driver, files_);
    driver.then_unseen("the party carries the rice ball", 30, [](play_driver& d) {
      if (d.step_frames() < 20) return false;
      if (carried(kRiceBall) != 1 || carried(kToffee) != 0) d.fail("the party does not carry one rice ball");
      return true;
    });
    // Escape is pressed again while the turn is not yet the player's; then
    // Skills, the third of the camp's commands.
    driver.then_unseen("Escape opens the camp's menu over the battle", 600, [opened_at = -1](play_driver& d) mutable {
      if (!the_camps_menu_has_settled(d, opened_at)) return false;
      d.tap_key(SDLK_DOWN);
      return true;
    });
    driver.then("the camp's skills open", 300, [](play_driver& d) {
      const int f = d.step_frames();
      if (f == 15) d.tap_key(SDLK_DOWN);
      if (f == 30) d.tap_key(SDLK_RETURN);
      return f > 30 && front_list_is<tobiro::camp::skill_menu_t::plugin_t>();
    });
    driver.then("the cursor goes down to Confection", 600, [](play_driver& d) {
      if (!down_to(d, std::uint32_t(tobiro::camp::kFoodToSweetsSkill))) return false;
      stop(d, "6q-confection");
      d.tap_key(SDLK_RETURN);
      return true;
    });
    driver.then("Confection opens the list of what the party carries", 300, [](play_driver& d) {
      if (!front_list_is<tobiro::camp::food2sweets_menu_t::plugin_t>() || d.step_frames() < 20) return false;
      stop(d, "6r-confection-list");
      return true;
    });
    driver.then("the cursor goes down to the rice ball, which is chosen", 600, [](play_driver& d) {
      if (!down_to(d, std::uint32_t(kRiceBall))) return false;
      d.tap_key(SDLK_RETURN);
      return true;
    });
    // The camp closes as it is drawn; the use plays as the player's turn.
    driver.then_unseen("the confection plays to its end", 900, [this](play_driver& d) {
      camp_closes_drawn(d);
      return count_lines(files_.log(), "battle: turn ") >= 2 && top_process_name() == "Battle" && d.step_frames() >= 30;
    });
    driver.then("the rice ball has become toffee", 1, [](play_driver& d) {
      stop(d, "6s-confection-done");
      if (carried(kRiceBall) != 0 || carried(kToffee) != 1)
        d.fail("the party carries " + std::to_string(carried(kRiceBall)) + " rice balls and " +
               std::to_string(carried(kToffee)) + " toffees");
      const std::string log = battle_log();
      if (log.find("Rice Ball") == std::string::npos || log.find("Toffee") == std::string::npos)
        d.fail("the battle log does not tell of the change: " + log);
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

}  // namespace
