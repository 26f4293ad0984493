// The floor objects' message lines as chained log commands.
#include "battle/controller/floor_object_log.h"

#include <iterator>

#include "battle/controller/main.h"
#include "battle/controller/turn_helpers.h"
#include "battle/hud/hud_commands.h"
#include "battle/logic/actions/action_serial.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_interface.h"
#include "battle/system/lower_objects.h"
#include "battle/system/record_in_effect.h"
#include "battle/unit/message_names.h"
#include "game_data/records/unit_records.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle {
namespace {

// Keys of bt_text; message_key chooses one by record type, and add_object then walks all variants
// stored under it.
constexpr std::uint32_t kItemLines = 114;
constexpr std::uint32_t kTrapLines = 115;
constexpr std::uint32_t kSnareLines = 116;
constexpr double kPauseAfterLines = 0.5;

// The message key of a floor object's record type; 0 for none.
std::uint32_t message_key(std::int32_t type)
{
  // Types 3 to 12 all have a key, for example 9 gives 114, 12 gives 115 and 4 gives 116; other
  // types give 0, which add_object takes as nothing to say.
  if (type >= 6 && type <= 11) return kItemLines;
  if (type == 3 || type == 5 || type == 12) return kTrapLines;
  if (type == 4) return kSnareLines;
  return 0;
}

}  // namespace

lower_message_log_t::lower_message_log_t(system_t& system_) : lower_message_log_t(&system_, stage_interface_of(system_))
{
}

// The action serial is read once here, so all commands pushed by this log carry the same one, even
// if the global moves on meanwhile.
lower_message_log_t::lower_message_log_t(system_t* system_, Interface::interface_t* iface_)
    : system(system_), iface(iface_), serial(logic::action_serial)
{
}

void lower_message_log_t::add_object(const lower_t& object)
{
  const info::unitinf_t* record = record_in_effect(object);
  const std::uint32_t key = record ? message_key(record->type) : 0;
  if (key == 0) return;
  const std::uint32_t count = bt_text_variant_count(key);
  for (std::uint32_t i = 0; i < count; ++i) {
    bt_message_t message = bt_text_plain(key, i);
    unit::bt_message_put_lower(message, object);
    if (message.body.empty()) continue;
    // The flag is true just for the line that finds the list empty. Two objects with two lines
    // each give true, false, false, false, because a later add_object call continues the same
    // list.
    lines.emplace_back(std::move(message.body), lines.empty());
  }
}

std::shared_ptr<driver::node_t> lower_message_log_t::push_lines(std::shared_ptr<driver::node_t> link, bool)
{
  if (lines.empty() || !iface || !link) return link;
  for (const auto& line : lines) {
    // Taking the returned node as the new link makes the next line follow this one instead of
    // running beside it. The lines stay in the list, so a second call would push them again.
    link = link->push(Interface::hud_command::log_ex(*iface, serial, line.first, {}, nullptr));
    logged = true;
  }
  return link;
}

std::shared_ptr<driver::node_t> lower_message_log_t::push_lines_or_start(std::shared_ptr<driver::node_t> link,
                                                                         bool flag)
{
  // A chain is started only when there is a line to push; otherwise an empty link comes back
  // empty.
  if (!link && iface && !lines.empty()) link = iface->driver()->push_after_all();
  return push_lines(std::move(link), flag);
}

void lower_message_log_t::close(const std::shared_ptr<driver::node_t>& link)
{
  // Clearing the mark makes a second close add no further pause until lines are pushed again.
  if (!logged) return;
  logged = false;
  if (iface && link) link->push(iface->make_wait_time(kPauseAfterLines));
}

void append_and_clear(std::vector<std::shared_ptr<driver::node_t>>& to,
                      std::vector<std::shared_ptr<driver::node_t>>& from)
{
  // The two vectors must be different objects, since the source is emptied at the end.
  to.reserve(to.size() + from.size());
  std::move(from.begin(), from.end(), std::back_inserter(to));
  from.clear();
}

}  // namespace tobiro::battle
