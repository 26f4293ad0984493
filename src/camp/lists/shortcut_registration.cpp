/*
 * Decides what can be done with one object on one number key, and carries it out.
 * shortcut_registration compares the stored entries with the key and sets flags for each member;
 * the rows, the cursor and the permitted commands are all derived from those flags.
 * registration_commands is the single gate: the menu uses it for its preview and
 * apply_registration for its writes, so the two agree. The flags are a snapshot and go stale once
 * the store changes.
 */
#include "camp/lists/shortcut_registration.h"

#include <algorithm>
#include <cmath>

#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "camp/viewers/description_basics.h"
#include "foundation/format.h"

namespace tobiro::camp {
namespace {

constexpr std::array<std::int32_t, 2> kMembers{10, 20};
constexpr std::int32_t kSkillsForAnyone[] = {0x10000001, 0x10000050, 0x10000051, 0x10000052,
                                             0x10000090, 0x10000091, 0x10000092, 0x10000093};

// Everything but 20 maps to slot 0, so callers must rule out other members first.
std::size_t member_slot(std::int32_t member) { return member == 20 ? 1 : 0; }

bool is_register(std::int32_t command) { return command == kRegisterCommand || command == 78; }
bool is_remove(std::int32_t command) { return command == kRemoveCommand || command == 79; }

// A weapon goes only on the number of a member who can wield it; any other
// item goes on anyone's.
bool item_allowed(std::int32_t kind, std::int32_t member)
{
  const info::unitinf_t* record = data::find_unitinf(kind);
  const info::unitinf_t* holder = data::find_unitinf(member);
  // If either record is missing the item is allowed, as there is nothing to check it against.
  return record == nullptr || holder == nullptr || info::can_equip_item(*holder, *record);
}

// A skill is allowed when it is on the common list or among the member's own entries. A member
// without a master record may take any skill.
bool skill_allowed(std::int32_t skill, std::int32_t member)
{
  if (std::find(std::begin(kSkillsForAnyone), std::end(kSkillsForAnyone), skill) != std::end(kSkillsForAnyone))
    return true;
  const info::masterinf_t* master = data::find_masterinf(member);
  if (master == nullptr) return true;
  return std::any_of(std::begin(master->entries), std::end(master->entries),
                     [&](const info::skill_entry_t& e) { return e.skill_id == skill; });
}

bool allowed(std::int32_t id, std::int32_t member)
{
  // The top byte of the id selects the check: 0x10000050 gives 0x10 and is tested as a skill. The
  // unsigned cast keeps an id with the high bit set from shifting into a negative number.
  const std::uint32_t top = static_cast<std::uint32_t>(id) >> 24;
  if (top >= 0x02 && top <= 0x08) return item_allowed(id, member);
  if (top == 0x10 || top == 0x14) return skill_allowed(id, member);
  return true;
}

}  // namespace

// Keys run 1 to 9 and then 0: index 0 is number 1 and index 9 is number 0. shortcut_index is the
// inverse, so number 0 gives (0 + 9) % 10 = 9.
std::int32_t shortcut_number(std::int32_t index) { return (index + 1) % 10; }
std::int32_t shortcut_index(std::int32_t number) { return (number + 9) % 10; }

shortcut_registration_t shortcut_registration(std::int32_t number_index, data::shortcut_key_t key)
{
  shortcut_registration_t r;
  r.number_index = number_index;
  r.key = key;
  const data::shortcut_block_t& block = data::shortcut_section_get();
  for (std::size_t m = 0; m < kMembers.size(); ++m) {
    // An empty key or an index outside the ten slots leaves the members' flags at their defaults
    // and avoids reading past the block.
    if (key.id == 0 || number_index < 0 || number_index > 9) continue;
    const data::shortcut_key_t entry = data::unpack_shortcut(block[m][static_cast<std::size_t>(number_index)]);
    r.members[m].registered = entry == key;
    // A member never has both flags set: what is already registered can only be removed.
    r.members[m].can = !r.members[m].registered && allowed(key.id, kMembers[m]);
  }
  r.both_can = r.members[0].can && r.members[1].can;
  r.both_registered = r.members[0].registered && r.members[1].registered;
  return r;
}

// The order is fixed: register for both, member 10, member 20, remove from both.
// registration_cursor returns these indices, so a change of order must be made there too. A
// member's row turns into an enabled remove row once the object is registered for that member.
std::array<registration_item_t, 4> registration_items(const shortcut_registration_t& r)
{
  std::array<registration_item_t, 4> items;
  items[0] = {kRegisterCommand, kBothMembers, r.both_can};
  for (std::size_t m = 0; m < kMembers.size(); ++m) {
    const shortcut_member_flags_t& f = r.members[m];
    items[m + 1] = f.registered ? registration_item_t{kRemoveCommand, kMembers[m], true}
                                : registration_item_t{kRegisterCommand, kMembers[m], f.can};
  }
  items[3] = {kRemoveCommand, kBothMembers, r.both_registered};
  return items;
}

std::u16string registration_item_text(const registration_item_t& item)
{
  // kBothMembers serves both as a member value and as the id of the text naming both.
  const std::u16string whom = item.member == kBothMembers ? ui_text(kBothMembers) : name_text(item.member);
  return format_checked(ui_text(item.command), whom);
}

// Prefers registering for both, then removing from both, then the current player's enabled row,
// then the first enabled member row. If member 10 has the object and member 20 cannot take it,
// player 20 finds row 2 disabled and gets row 1. The answer is -1 when nothing is enabled.
std::int32_t registration_cursor(const shortcut_registration_t& r, std::int32_t current_player)
{
  const std::array<registration_item_t, 4> items = registration_items(r);
  if (r.both_can) return 0;
  const bool member_registers = is_register(items[1].command) || is_register(items[2].command);
  if (r.both_registered && !member_registers) return 3;
  for (std::int32_t i : {1, 2})
    if (items[static_cast<std::size_t>(i)].member == current_player && items[static_cast<std::size_t>(i)].enabled)
      return i;
  for (std::int32_t i : {1, 2})
    if (items[static_cast<std::size_t>(i)].enabled) return i;
  return -1;
}

std::map<std::int32_t, std::int32_t> registration_commands(const shortcut_registration_t& r, std::int32_t command,
                                                           std::int32_t member)
{
  // Back is filed under 0, which is no member, so it never leads to a write.
  if (command == kBackCommand) return {{0, kBackCommand}};
  // Registering needs the can flag and removing the registered flag; any other command is refused.
  const auto permitted = [&](bool can, bool registered) {
    return (is_register(command) && can) || (is_remove(command) && registered);
  };
  std::map<std::int32_t, std::int32_t> commands;
  if (member == 10 || member == 20) {
    const shortcut_member_flags_t& f = r.members[member_slot(member)];
    if (permitted(f.can, f.registered)) commands[member] = command;
  } else if (member == kBothMembers && permitted(r.both_can, r.both_registered)) {
    // A choice for both is all or nothing: unless the flag for both is set, neither member gets a
    // command.
    for (std::int32_t m : kMembers) commands[m] = command;
  }
  return commands;
}

bool apply_registration(const shortcut_registration_t& r, std::int32_t command, std::int32_t member)
{
  const std::map<std::int32_t, std::int32_t> commands = registration_commands(r, command, member);
  bool written = false;
  for (const auto& [m, c] : commands) {
    if (m != 10 && m != 20) continue;
    // Removing writes 0 over the slot, and registering replaces whatever entry was there.
    const std::int64_t entry = is_register(c) ? data::pack_shortcut(r.key) : 0;
    data::game_data_store().shortcut.for_change()[member_slot(m)][static_cast<std::size_t>(r.number_index)] = entry;
    written = true;
  }
  return written;
}

std::int32_t shortcut_viewer_x(std::int32_t member_index)
{
  // Index 0 gives 0.485 * 1280 = 620.8, rounded to 621; index 1 gives 0.735 * 1280 = 940.8,
  // rounded to 941.
  return static_cast<std::int32_t>(std::lround((member_index * 0.25 + 0.485) * 1280));
}

}  // namespace tobiro::camp
