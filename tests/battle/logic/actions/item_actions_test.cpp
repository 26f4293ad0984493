/*
 * Runs the actions that scatter, break, take off and throw a player's items, and checks the
 * inventory, the objects on the floor and the order that describes the result. The fixture opens a
 * room with the player at 5,5; a test then fills the inventory, builds an effect record and
 * applies the action to a subject of the order. Inventory and random streams live in the shared
 * game data, so repeated runs must refill the one and restore the other to be comparable. For worn
 * equipment owner_or_count holds the wearer, for stacked goods the number of pieces.
 */
#include "battle/logic/actions/item_actions.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "battle/logic/actions/attack_world.h"
#include "battle/logic/actions/summon_world.h"
#include "battle/kit/demo_inventory.h"
#include "battle/kit/tuned_config.h"
#include "battle/system/lower_objects.h"
#include "foundation/log.h"
#include "foundation/random.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"

namespace tobiro::battle::logic {
namespace {

using namespace battle_kit;

constexpr int item_vial = 0x05000003;  // fragile goods

class ItemActions : public SummonFixture {
 protected:
  void SetUp() override
  {
    SummonFixture::SetUp();
    system = &room();
    player = put(*system, {5, 5}, type_word_player, race_player);
    player->flags[0] |= 1;
  }

  // Replaces whatever the inventory held, so calls don't add up. The capacity is set as well,
  // which keeps the result independent of the list's earlier state.
  data::item_list_t& inventory(std::initializer_list<inventory_entry_t> entries)
  {
    data::item_list_t& list = data::item_section_for_change(data::game_data_store().items);
    list.items.clear();
    list.capacity = 30;
    for (const inventory_entry_t& e : entries) list.items.push_back(make_inventory_item(e));
    return list;
  }
  static data::item_list_t& items() { return data::item_section_for_change(data::game_data_store().items); }

  // Traps and items share the registry's lower objects; the cast picks out the items, and the rest
  // are skipped.
  std::vector<std::shared_ptr<litem_t>> floor_items() const
  {
    std::vector<std::shared_ptr<litem_t>> found;
    for (const auto& [cell, lower] : system->registry.lowers())
      if (auto item = std::dynamic_pointer_cast<litem_t>(lower)) found.push_back(item);
    return found;
  }

  system_t* system = nullptr;
  std::shared_ptr<test_unit_t> player;
  // Shared by all steps of a test. A test that applies several actions assigns a fresh order in
  // between where it checks suborders or drop entries, as old ones would still be there.
  act::action_t order;
  // Has no record of its own; the actions here get theirs as a separate constructor argument.
  skill_use_t use{nullptr, 0, {}, false};
};

struct fragile_case_t {
  std::int32_t roll;
  std::int32_t left;  // pieces on the floor; 0: the floor item is gone
  std::int32_t break_kind;
  const char* message;
};

// The breakage tuned before the battle is set up: something always breaks,
// and only the case's count carries weight.
class FragileItems : public ItemActions, public testing::WithParamInterface<fragile_case_t> {
 protected:
  void SetUp() override
  {
    // For roll 2 entry 230 gets 1 and 231 gets 0, for roll 3 the other way round. With 229 at 0 a
    // single count is left to be drawn, so the outcome doesn't depend on the random state.
    const std::int32_t roll = GetParam().roll;
    config.emplace(std::initializer_list<std::pair<int, fixture::tv>>{{228, fixture::tv(1.0)},
                                                                      {229, fixture::tv(0)},
                                                                      {230, fixture::tv(roll == 2 ? 1 : 0)},
                                                                      {231, fixture::tv(roll == 3 ? 1 : 0)}});
    ItemActions::SetUp();
  }
  // Optional because its values come from the test parameter and can't be built before SetUp. As a
  // member it keeps the tuning in place for the whole test.
  std::optional<tuned_config_t> config;
};

TEST_P(FragileItems, AFragileStackLosesTheRolledPiecesAndTheLastPieceLeavesTheFloor)
{
  const fragile_case_t c = GetParam();
  // The stack has three pieces: two broken leave one on the floor, three broken leave nothing.
  inventory({{item_vial, 3, 0}});
  combatant_t user(player), target(player);
  act::subject_t& subject = subject_in(order, *player);
  subject.state = 2;
  const info::skillinf_t record = effect(32, 0, 0);
  drop_items_t action(&order, &user, nullptr, &use, &record, nullptr);
  ASSERT_TRUE(action.apply(subject, target)) << c.roll;
  EXPECT_TRUE(items().items.empty());
  const auto lying = floor_items();
  ASSERT_EQ(lying.size(), c.left ? 1u : 0u) << "the floor list drops a broken item at once";
  if (c.left) EXPECT_EQ(lying[0]->item.owner_or_count, c.left);
  ASSERT_TRUE(order.drop_set);
  // The order keeps its entry even when the stack broke completely and no floor item exists any
  // more, so the entry must not be taken as proof of an object on the floor.
  ASSERT_EQ(order.drop_set->entries.size(), 1u);
  // Kind 2 goes with a stack that lost some pieces, kind 1 with one that is gone.
  EXPECT_EQ(order.drop_set->entries[0].break_kind, c.break_kind);
  ASSERT_TRUE(order.drop_set->entries[0].break_message);
  const std::string message = u16_to_utf8(*order.drop_set->entries[0].break_message);
  EXPECT_NE(message.find("Vial"), std::string::npos) << message;
  EXPECT_NE(message.find(c.message), std::string::npos) << message;
  EXPECT_EQ(log_texts(order, 4), std::vector<std::string>{"Items scattered."});
}

INSTANTIATE_TEST_SUITE_P(Counts, FragileItems,
                         testing::Values(fragile_case_t{2, 1, 2, " broke (2)."},
                                         fragile_case_t{3, 0, 1, " broke (3)."}));

TEST_F(ItemActions, ATargetKeepingItsItemsIsNotAffectedAndWornItemsNeverDrop)
{
  inventory({{item_sword, wearer_player, 0}, {item_potion, 2, 0}});
  combatant_t user(player), target(player);
  const tobiro::info::passiveinf_t keeps = passive_entry(12);
  give_passive_entry(*player, keeps);
  // The items stay in both modes and apply returns false. Mode 0 also lowers the subject's state
  // from 2 to 1, while mode 1 leaves it at 2.
  for (const auto& [keep_mode, state] : std::vector<std::pair<int, int>>{{0, 1}, {1, 2}}) {
    order = {};
    const info::skillinf_t record = effect(32, 0, 0, keep_mode);
    drop_items_t action(&order, &user, nullptr, &use, &record, nullptr);
    act::subject_t& subject = subject_in(order, *player);
    subject.state = 2;
    EXPECT_FALSE(action.apply(subject, target)) << keep_mode;
    EXPECT_EQ(subject.state, state) << keep_mode;
  }
  EXPECT_EQ(items().items.size(), 2u);

  player->passives->clear();
  // Clearing the passives isn't enough by itself: what the unit has cached from them must go too
  // before it is asked again.
  player->drop_caches();
  order = {};
  const info::skillinf_t record = effect(32, 0, 0);
  drop_items_t action(&order, &user, nullptr, &use, &record, nullptr);
  act::subject_t& subject = subject_in(order, *player);
  subject.state = 2;
  EXPECT_TRUE(action.apply(subject, target));
  EXPECT_EQ(items().items.size(), 1u) << "the worn sword stays";
  EXPECT_EQ(floor_items().size(), 1u);
}

TEST_F(ItemActions, AnItemWithNoRoomToLandStaysInTheInventory)
{
  // Every cell the search reaches holds a floor object.
  for (int y = 2; y <= 8; ++y)
    for (int x = 2; x <= 8; ++x) system->population.add_lower(*data::find_unitinf(trap_plain), {x, y}, 0, 0);
  // The traps fill 2 to 8 both ways, three cells around the player at 5,5, so the potion finds no
  // cell and must not be lost.
  inventory({{item_potion, 2, 0}});
  combatant_t user(player), target(player);
  act::subject_t& subject = subject_in(order, *player);
  subject.state = 2;
  const info::skillinf_t record = effect(32, 0, 0);
  drop_items_t action(&order, &user, nullptr, &use, &record, nullptr);
  // The action counts as applied even though nothing landed; its return value doesn't tell whether
  // an item left the inventory.
  EXPECT_TRUE(action.apply(subject, target));
  EXPECT_EQ(items().items.size(), 1u);
}

TEST_F(ItemActions, UnequipTakesOffOnlyWhatACurseDoesNotHold)
{
  inventory({{item_sword, wearer_player, data::item_flag_identified | data::item_flag_cursed},
             {item_ring, wearer_player, 0}});
  combatant_t user(player), target(player);
  const info::skillinf_t record = effect(70, 0b101, 0, 0, 0, 0, 1.0f);
  unequip_t action(&order, &user, nullptr, &use, &record, nullptr);
  act::subject_t& subject = subject_in(order, *player);
  subject.state = 2;
  ASSERT_TRUE(action.apply(subject, target));
  EXPECT_EQ(items().items[0].owner_or_count, wearer_player) << "the cursed sword stays on";
  // Taking an item off sets its owner to 0; the item itself stays in the list.
  EXPECT_EQ(items().items[1].owner_or_count, 0);
  const std::vector<std::string> lines = log_texts(order, 4);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Taken off: "), std::string::npos);
  EXPECT_NE(lines[0].find("Ring"), std::string::npos);

  order = {};
  unequip_t again(&order, &user, nullptr, &use, &record, nullptr);
  // Just the cursed sword is still worn, so the second try finds nothing to take off, fails and
  // writes nothing into the order.
  EXPECT_FALSE(again.apply(subject_in(order, *player), target));
  EXPECT_TRUE(order.suborders.empty());
}

TEST_F(ItemActions, TheEquipmentHitIsRolledOncePerTargetAndRemembered)
{
  auto foe = put(*system, {6, 5}, type_word_enemy, race_enemy);
  struct case_t {
    const char* what;
    bool party_target;
    bool removable;
    float chance;
    std::uint32_t draws;
  };
  // A number is drawn only while the outcome is open. A target outside the party or one without a
  // removable item fails without a draw, a chance of 1.0 succeeds without one, and the quarter
  // chance costs exactly one.
  for (const case_t& c : {case_t{"a target outside the party", false, true, 0.25f, 0},
                          {"only a cursed item worn", true, false, 0.25f, 0},
                          {"a removable item and a quarter chance", true, true, 0.25f, 1},
                          {"a certain chance", true, true, 1.0f, 0}}) {
    if (c.removable)
      inventory({{item_ring, wearer_player, 0}});
    else
      inventory({{item_sword, wearer_player, data::item_flag_identified | data::item_flag_cursed}});
    combatant_t user(player), target(c.party_target ? player : foe);
    const info::skillinf_t record = effect(70, 0b111, 0, 0, 0, 0, c.chance);
    unequip_t action(&order, &user, nullptr, &use, &record, nullptr);
    const std::uint32_t before = data::dungeon_section_for_change().stream(stream_first_chance).state;
    const bool first = action.is_hit(target);
    // Both asks lie between the two readings of the stream, so a second draw would show in the
    // state below.
    EXPECT_EQ(action.is_hit(target), first) << c.what << ": the second ask repeats the first";
    const std::uint32_t after = data::dungeon_section_for_change().stream(stream_first_chance).state;
    std::uint32_t expected = before;
    // Steps a copy of the old state once per expected draw; equal states mean that exactly this
    // many numbers were taken from the stream.
    for (std::uint32_t i = 0; i < c.draws; ++i) ::xorshift32_canonical(expected);
    EXPECT_EQ(after, expected) << c.what;
    // The quarter chance on a removable item has no fixed answer, so neither check applies to it.
    if (!c.party_target || !c.removable) EXPECT_FALSE(first) << c.what;
    if (c.chance >= 1.0f) EXPECT_TRUE(first) << c.what;
  }
}

TEST_F(ItemActions, TheSameStreamsScatterTheSameItemsToTheSameCells)
{
  const auto scatter = [this] {
    // Items left from the first scatter would occupy cells and push the second one elsewhere.
    system->registry.lowers().clear();
    stock_demo_inventory();
    act::action_t scattered;
    combatant_t user(player), target(player);
    act::subject_t& subject = subject_in(scattered, *player);
    subject.state = 2;
    const info::skillinf_t record = effect(32, 2, 3);
    drop_items_t action(&scattered, &user, nullptr, &use, &record, nullptr);
    EXPECT_TRUE(action.apply(subject, target));
    return act::describe_order(scattered);
  };
  // Three things advance during a scatter: the stream for the drop order, the one for the counts
  // and the id counter. All are saved before the first run and put back before the second, or it
  // would go on where the first stopped.
  const auto drop_order = data::dungeon_section_for_change().stream(stream_drop_order);
  const auto count_stream = system->streams.ritem;
  const std::int32_t ids = system->registry.id_counter();
  const std::vector<std::string> first = scatter();
  system->registry.id_counter() = ids;
  data::dungeon_section_for_change().stream(stream_drop_order) = drop_order;
  system->streams.ritem = count_stream;
  EXPECT_EQ(scatter(), first);
  // Guards against two equal but empty results.
  EXPECT_GE(
      std::count_if(first.begin(), first.end(), [](const std::string& line) { return line.starts_with("item "); }), 2);
}

class ThrownEquipment : public ItemActions {
 protected:
  // Lets the thrower act on the player and returns the landing cells in entry order. Floor,
  // inventory and order are renewed on each call, so calls in one test don't see each other's
  // items. Mode 0 drops beside the target, mode 1 throws.
  std::vector<horizontal_t<int>> landings(const std::shared_ptr<unit::unit_t>& thrower, std::int32_t mode)
  {
    system->registry.lowers().clear();
    inventory({{item_sword, wearer_player, 0}, {item_mail, wearer_player, 0}, {item_ring, wearer_player, 0}});
    combatant_t user(thrower);
    targets_t targets;
    targets.push_back(std::make_unique<combatant_t>(player));
    order = {};
    const info::skillinf_t record = effect(68, 0b111, mode, 0, 0, 0, 1.0f);
    drop_equip_t action(&order, &user, nullptr, &use, &record, nullptr);
    // The whole drop happens here, on the target list, before any single target is applied. It
    // also returns true when nothing is thrown.
    EXPECT_TRUE(action.before_compute(targets));
    std::vector<horizontal_t<int>> cells;
    // The drop set stays unset when nothing was thrown, which gives an empty list of cells.
    if (order.drop_set)
      for (const act::item_entry_t& entry : order.drop_set->entries) cells.push_back(entry.cell);
    return cells;
  }
};

TEST_F(ThrownEquipment, BesideTheTargetItemsLandNearestFirstAndThrownOnesRingByRing)
{
  // A computer-controlled unit is needed to throw, so it is built as test_npc_t and entered into
  // the registry by hand.
  auto thrower = std::make_shared<test_npc_t>(
      unit::make_unit_init(system, serial, seeds, *data::find_unitinf(race_enemy), {8, 5}, 4, 0x100));
  system->registry.units()[thrower->id] = thrower;

  const auto beside = landings(thrower, 0);
  ASSERT_EQ(beside.size(), 3u);
  for (const horizontal_t<int> cell : beside)
    EXPECT_EQ(std::max(std::abs(cell.x - 5), std::abs(cell.y - 5)), 1) << "nearest free cells around the target";
  EXPECT_TRUE(items().items.empty());
  EXPECT_EQ(data::get_integer_value(40), 1);

  const auto thrown = landings(thrower, 1);
  ASSERT_EQ(thrown.size(), 3u);
  for (const horizontal_t<int> cell : thrown)
    EXPECT_EQ(std::max(std::abs(cell.x - 5), std::abs(cell.y - 5)), 1) << "ring 1 first";
  EXPECT_EQ(landings(thrower, 1), thrown) << "the same AI state throws the same way";
}

TEST_F(ThrownEquipment, AThrowerThatIsNotComputerControlledThrowsNothing)
{
  // The player is thrower and target at once. All three pieces stay in the inventory, and the
  // sword is still worn.
  const auto cells = landings(player, 1);
  EXPECT_TRUE(cells.empty());
  EXPECT_EQ(items().items.size(), 3u);
  EXPECT_EQ(items().items[0].owner_or_count, wearer_player);
}

}  // namespace
}  // namespace tobiro::battle::logic
