/*
 * Turns the payload of a command row back into a unit kind and a text id, and uses that pair both
 * to run the row and to describe it. Choosing a row calls the derived menu's run_command, then
 * apply_result; the notice box opens only when apply_result does not take the result. A row whose
 * payload fits neither form does nothing.
 */
#include "camp/lists/itemlike_submenu.h"

#include <cstdlib>
#include <optional>

#include "game_data/autosave_request.h"
#include "game_data/interface/msgbox.h"
#include "camp/camp_system.h"
#include "camp/viewers/description_basics.h"
#include "menu_toolkit/any_value.h"
#include "runtime/inputter.h"
#include "runtime/widget/menu.h"

namespace tobiro::camp {
namespace {

constexpr std::uint32_t kNoticeElement = 3;

struct command_t {
  std::int32_t race = 0;
  std::int32_t text_id = 0;
};

std::optional<command_t> command_of(const any::CAny& payload)
{
  if (payload.Holds<race_with<std::int32_t>>()) {
    const race_with<std::int32_t>& command = payload.As<race_with<std::int32_t>>();
    return command_t{command.race, command.value};
  }
  // A bare id stands for a command without a unit kind, so its race is 0.
  if (is_plain_id(payload)) return command_t{0, payload.AsInt()};
  return std::nullopt;
}

}  // namespace

void itemlike_submenu_ex2::on_decide(menu2::CMenu2Item*, const any::CAny& payload)
{
  const std::optional<command_t> command = command_of(payload);
  if (!command) return;
  // The members are still read after run_command and apply_result, so this node must outlive
  // whatever they close.
  const std::shared_ptr<node_t> hold = weak_from_this().lock();
  const inputter::state_t state;
  const std::int32_t result = run_command(command->race, command->text_id, state, false);
  if (result >= 0) battle::autosave_requests()->request(true, false);
  if (apply_result(result)) return;
  // A negative id gets the same notice as its positive counterpart.
  std::u16string notice = ui_text(std::abs(command->text_id), kNoticeElement);
  // Only the first placeholder is filled, and a text without one is shown as it is.
  if (const std::size_t at = notice.find(u"%s"); at != std::u16string::npos)
    notice.replace(at, 2, name_text(command->race));
  Interface::make_notice_msgbox(*system, 0.0f, notice, nullptr);
}

void itemlike_submenu_ex2::describe(menu2::CMenu2Item* item, parts_t& parts)
{
  if (!item || !menu) return;
  const any::CAny* payload = menu->payload_of(item);
  if (!payload) return;
  if (const std::optional<command_t> command = command_of(*payload))
    command_balloon_parts(command->race, command->text_id, parts);
}

}  // namespace tobiro::camp
