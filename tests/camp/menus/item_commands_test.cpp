#include "camp/menus/item_commands.h"

#include <gtest/gtest.h>

#include "menus_world.h"

namespace {

using namespace tobiro;
using namespace tobiro::camp;
using menus_world::make;
using menus_world::worn;

std::vector<std::int32_t> texts(const item_commands_t& c)
{
  std::vector<std::int32_t> out;
  for (const item_command_t& command : c.commands) out.push_back(command.text_id);
  return out;
}

TEST(ItemCommands, EquipCommandsFollowTheOwner)
{
  menus_world::start({worn(menus_world::sword, 20)});
  camp_io_t io;
  const item_commands_t c = collect_item_commands(io, menus_world::inventory().items[0], 0);
  EXPECT_EQ(texts(c), (std::vector<std::int32_t>{84, 96, 43}));
  EXPECT_EQ(c.commands[0].race, 10);
  EXPECT_EQ(c.commands[1].race, 20);
  EXPECT_FALSE(c.player_independent);
  EXPECT_EQ(c.preview.at(10), true);
  EXPECT_EQ(c.preview.at(20), false);
}

TEST(ItemCommands, StacksAndBattleItems)
{
  menus_world::start({make(menus_world::gem, 3)});
  camp_io_t camp;
  const item_commands_t outside = collect_item_commands(camp, menus_world::inventory().items[0], 0);
  EXPECT_EQ(texts(outside), (std::vector<std::int32_t>{83, 43}));
  EXPECT_TRUE(outside.player_independent);

  menus_world::battle_io battle;
  const item_commands_t inside = collect_item_commands(battle, menus_world::inventory().items[0], 0);
  EXPECT_EQ(texts(inside), (std::vector<std::int32_t>{86, 88, 87, 89}));
  EXPECT_TRUE(inside.commands[0].enabled);
  EXPECT_FALSE(inside.commands[3].enabled);
}

TEST(ItemCommands, TheMenuRisesForLowRows)
{
  EXPECT_EQ(item_menu_offset(4, 14), -72);
  EXPECT_EQ(item_menu_offset(4, 7), -36);
  EXPECT_EQ(item_menu_offset(4, 30), -72);
  EXPECT_EQ(item_menu_offset(1, 14), 0);
}

}  // namespace
