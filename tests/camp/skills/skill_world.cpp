/*
 * Writes the small data set that the skill list tests read, and supplies the moves those tests
 * make in the camp. A test passes a data interface, often the battle double, to open_list, which
 * starts the camp and opens one command's list. It can then read that list through rows, pick a
 * line with choose and finish with end_camp. These helpers share the running camp's node stack,
 * and the ones that change it run a frame afterwards so that the new state is in place before they
 * return.
 */
#include "skill_world.h"

#include "game_data/bt_text_fixture.h"
#include "game_data/records/skill_records.h"
#include "game_data/tdx_fixture.h"
#include "game_data/world_fixture.h"
#include "camp/facilities/facilities.h"
#include "camp/facilities/item_list_commands.h"
#include "camp/lists/itemlike_menu.h"
#include "menu_toolkit/list_menu.h"
#include "runtime/widget/menu.h"

using namespace tobiro;

namespace skill_world {

void install()
{
  // The static's initialiser runs on the first call in the process and later calls skip it, so
  // fixtures may call install before each test. The files it writes are therefore shared by those
  // tests.
  static const bool installed = [] {
    using namespace fixture;
    tv_array config(120, tv());
    set_config_checks(config);
    write_data_file("btConfig", document(tv(config)));
    // JSON has no hexadecimal numbers, so ids stand in decimal: 33554433 is 0x02000001, the herb,
    // and 50331649 is 0x03000001, the sword. An id changed here must change in the header too.
    write_table("btUnit", "unit", R"([
      {"id": 10, "type": 1, "value_word": 1},
      {"id": 20, "type": 1, "value_word": 1},
      {"id": 1001, "type": 1},
      {"id": 33554433, "type": 6, "kind_bits": 10, "item_flags": 1},
      {"id": 33554434, "type": 6, "kind_bits": 10, "effect_code": 1, "item_flags": 1},
      {"id": 33554435, "type": 6, "kind_bits": 10, "effect_code": 2, "item_flags": 1},
      {"id": 50331649, "type": 7, "kind_bits": 1, "item_flags": 1}])");
    // The last threshold is the largest signed 32-bit number, so no experience of that type can
    // exceed it.
    write_table("btLevel", "level", R"([{"experience": 0}, {"experience": 0}, {"experience": 100},
                                        {"experience": 2147483647}])");
    // Difficulty 3 waives every skill cost.
    write_table("btDifficulty", "difficulty", R"([{"level": 3, "flags": 2}])");
    // In the header's order these are summon, plain, hidden, common and food. The pair, locked and
    // second skills have a name in btText but no record in this table.
    write_table("btSkill", "skill", R"([
      {"skill_id": 268435500},
      {"skill_id": 268436224, "cost": 5, "rank": 25},
      {"skill_id": 268436225, "cost": -1, "rank": 40, "flags80": 32, "flags82": 32},
      {"skill_id": 268436226, "flags82": 32, "flags84": 128},
      {"skill_id": 268763144}])");
    using bt_text_fixture::array;
    // Group 0 holds the interface texts by number, group 1 the names by unit or skill id. Text 194
    // is an array, with wording in its first and last places and empty strings between.
    write_data_file("btText", bt_text_fixture::document(
                                  {{"0", bt_text_fixture::numbered({{18, "Use "},
                                                                    {37, "Skills"},
                                                                    {38, "Deviltry"},
                                                                    {43, "Back"},
                                                                    {50, "Shortcuts"},
                                                                    {60, "Reposition"},
                                                                    {106, "(empty)"},
                                                                    {128, "Cost"},
                                                                    {131, "(nothing)"},
                                                                    {137, "Hidden"},
                                                                    {169, "Varies"},
                                                                    {193, "Second"},
                                                                    {194, array{"With %s", "", "", "Not yet"}},
                                                                    {197, "Keys of %s"}})},
                                   {"1", bt_text_fixture::numbered({{10, "Aki"},
                                                                    {20, "Bea"},
                                                                    {1001, "Fox"},
                                                                    {herb, "Herb"},
                                                                    {lens, "Lens"},
                                                                    {oil, "Oil"},
                                                                    {sword, "Sword"},
                                                                    {summon, "Summon"},
                                                                    {plain, "Plain"},
                                                                    {hidden, "Hide"},
                                                                    {common, "Common"},
                                                                    {food, "Sweets"},
                                                                    {pair_a, "PairA"},
                                                                    {pair_b, "PairB"},
                                                                    {locked, "Locked"},
                                                                    {second, "Later"}})}}));
    return true;
  }();
  (void)installed;
}

}  // namespace skill_world

data::skill_list_entry_t battle_io_t::entry(std::int32_t id, std::uint8_t flag)
{
  // The returned entry points at this record. A deque's push_back leaves references to earlier
  // elements valid, where a growing vector would move them; the entries last as long as the double
  // does.
  records.push_back({id, 1, 100, 1.0f});
  return {&records.back(), nullptr, 0, flag};
}

std::shared_ptr<camp::itemlike_menu_t> CampSkills::open_list(std::shared_ptr<camp::io_t> io, std::int32_t command)
{
  // Read before the call below, because io is empty once it has been moved from.
  const bool battle = io->in_battle();
  if (camp::start_camp_process(std::move(io), camp::make_camp_t(battle)) != 1) return nullptr;
  frame();
  // Null comes back when the camp does not start, when the command is refused, or when the node
  // then on top is not an item-like list. A top node that is no menu throws std::bad_cast instead.
  if (!camp::open_item_list_command(dynamic_cast<camp::menu_node_t&>(*top_node()), command)) return nullptr;
  frame();
  return std::dynamic_pointer_cast<camp::itemlike_menu_t>(top_node());
}

void CampSkills::choose(std::int32_t row)
{
  auto& node = dynamic_cast<camp::menu_node_t&>(*top_node());
  menu2::CMenu2Item* chosen = node.menu->list().GetItem({0, row});
  // The payload is held by value, so the decision does not work on a reference into the menu it
  // may close. The row must exist and carry a payload, since neither pointer is checked.
  const any::CAny payload = *node.menu->payload_of(chosen);
  node.on_decide(chosen, payload);
  frame();
}

void CampSkills::end_camp()
{
  // The loop walks a copy, as closing a lineage can change the stack itself. The weak entries are
  // locked one by one because closing one node may already have released another.
  for (const std::weak_ptr<camp::node_t>& entry : std::vector(camp::focus_stack()))
    if (const std::shared_ptr<camp::node_t> node = entry.lock()) node->close_lineage();
  // Stops as soon as no system runs, and gives up quietly after ten frames.
  for (int i = 0; i < 10 && camp::running_system(); ++i) frame();
}

std::vector<CampSkills::row_t> CampSkills::rows(camp::menu_node_t& node)
{
  std::vector<row_t> out;
  // Items with another kind of payload are passed over, so indexes here count list rows and may
  // differ from menu rows. A row without a value text reads as an empty string.
  node.menu->for_each_item([&out](const any::CAny& payload, menu2::CMenu2Item&, menu2::CMenu2Item*) {
    if (!payload.Holds<camp::row_payload_t>()) return true;
    const camp::row_payload_t& row = payload.As<camp::row_payload_t>();
    out.push_back({row.row->label(), row.row->value_text().value_or(u""), row.enabled});
    return true;
  });
  return out;
}
