/*
 * Builds items in a small fixed world and compares the text composed for them with exact strings.
 * SetUp installs the world and resets the store; a test then makes items by hand, or puts a worn
 * blade into the inventory, and asks for names, descriptions, effect lists or messages. The script
 * test reads the same inventory and selection through Lua. Labels in the expected strings are
 * tags: L267.3 is element 3 of interface text 267, so a mismatch shows which element was picked.
 */
#include <gtest/gtest.h>
#include <lauxlib.h>

#include <memory>

#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_name_script_functions.h"
#include "game_data/store/item_names.h"
#include "game_data/store/item_selection.h"
#include "game_data/store/storage_settings.h"
#include "game_data/text/bt_text.h"
#include "foundation/utf_text.h"
#include "item_world.h"
#include "script/lua_test_state.h"
#include "support/script_api_install.h"

namespace {

using namespace tobiro::data;
using namespace fixture;

class ItemNames : public testing::Test {
 protected:
  void SetUp() override
  {
    install_item_world();
    reset_store();
  }
  // The owner is written over whatever make put into owner_or_count, so a stackable kind built
  // here would have its count replaced by the owner, 0 by default. Use make for stacks. The extra
  // flags are added to those make has set.
  static item_t with(std::int32_t id, std::int32_t a0, std::int32_t a1, std::uint32_t extra_flags = 0,
                     std::int32_t owner = 0, std::int32_t level = 0, std::int32_t appraisal = 2)
  {
    item_t item = make(id, appraisal);
    item.appends[0] = a0;
    item.appends[1] = a1;
    item.flags |= extra_flags;
    item.owner_or_count = owner;
    item.level_or_rot.level = level;
    return item;
  }
  // The returned text is a temporary that ends with this statement, so its characters are copied
  // out before the view can dangle.
  static std::u16string name(const item_t& item, item_name_style_t style)
  {
    return std::u16string(display_name(item, style).view());
  }
  // The fighter wears a cursed set sword with two code-3 appends at +4.
  static void wear_cursed_blade()
  {
    // The blade must stay at index 0: the tests fetch and select it by that index. Owner fighter
    // is what makes it worn.
    item_section_for_change(game_data_store().items).items = {with(set_sword, 3, 3, item_flag_cursed, fighter, 4),
                                                              make(potion, 2, 3)};
  }
};

// The style is a copy, so the shared short_name_style stays unchanged. The level switch is written
// either way, so leaving it out turns the level off.
item_name_style_t with_icon(item_name_style_t style, bool level = false)
{
  style.icon = true;
  style.level = level;
  return style;
}

TEST_F(ItemNames, DisplayNames)
{
  item_name_style_t true_name = short_name_style;
  true_name.true_name = true;
  const struct row_t {
    const char* what;
    item_t item;
    item_name_style_t style;
    // Append code 3 picks text 267, code 5 picks 269 and the extra attribute 266. A number in
    // braces is the image's glyph in hex: glyph 42 of the grey appearance reads {2a}, and a kind
    // without an image reads {00}.
    std::u16string expected;
  } rows[] = {
      {"short labels", with(set_sword, 3, 5), short_name_style, u"L267.3-Blade-L269.3"},
      {"long labels", with(set_sword, 3, 5), long_name_style, u"L267.5Blade-L269.3"},
      {"the attribute's label first", with(set_sword, 3, 0, item_flag_extra_attribute), short_name_style,
       u"L266.3-Blade-L267.3"},
      {"no room for the attribute's label", with(set_sword, 3, 5, item_flag_extra_attribute), short_name_style,
       u"L267.3-Blade-L269.3"},
      {"code 2 has no label", with(set_sword, 2, 3), short_name_style, u"L267.3-Blade"},
      {"unidentified with an appearance", with(cursed_armour, 0, 0, item_flag_cursed, 0, 0, 1),
       with_icon(short_name_style), u"{2a}Strange Grey"},
      {"a worn curse shows", with(cursed_armour, 0, 0, item_flag_cursed, fighter, 0, 1), with_icon(short_name_style),
       u"{2a}[ff8080]Strange Grey[]"},
      {"colour only with the icon", with(cursed_armour, 0, 0, item_flag_cursed, fighter, 0, 1), short_name_style,
       u"Strange Grey"},
      {"unidentified without an appearance", with(sword, 0, 0, 0, 0, 0, 1), short_name_style, u"Unknown"},
      {"the true name", with(sword, 0, 0, 0, 0, 0, 1), true_name, u"Sword"},
      {"raised", with(sword, 0, 0, 0, 0, 4), with_icon(short_name_style, true), u"{00}Sword +4"},
      {"lowered", with(sword, 0, 0, 0, 0, -2), with_icon(short_name_style, true), u"{00}Sword -2"},
      {"the level only when asked", with(sword, 0, 0, 0, 0, -2), short_name_style, u"Sword"},
      {"no level while unidentified", with(sword, 0, 0, 0, 0, 3, 1), with_icon(short_name_style, true), u"{00}Unknown"},
  };
  for (const row_t& row : rows) EXPECT_EQ(name(row.item, row.style), row.expected) << row.what;
  // An empty item yields no text block at all, not a block of length zero.
  EXPECT_EQ(display_name(item_t{}, short_name_style).block(), nullptr);
  EXPECT_EQ(std::u16string(dump_name(with(sword, 0, 0, 0, 0, 0, 1)).view()), u"Sword");
  // The balloon takes element 6 of the attribute's label and element 3 of the sword's text;
  // without the attribute it takes the sword's element 2.
  EXPECT_EQ(std::u16string(balloon_name(with(sword, 0, 0, item_flag_extra_attribute)).view()), u"L266.6Sword3");
  EXPECT_EQ(std::u16string(balloon_name(make(sword)).view()), u"Sword2");

  // The image goes by the appearance even when the item is identified and shows its own name.
  EXPECT_EQ(name(make(cursed_armour), with_icon(short_name_style)), u"{2a}Dark mail") << "the appearance's image";
  EXPECT_EQ(name(make(set_sword), with_icon(short_name_style)), u"{17}Blade") << "the kind's own image";
}

TEST_F(ItemNames, DescriptionsAndMessages)
{
  // The sword's text holds one description per case: element 5 with the extra attribute, element 7
  // with append code 4, and element 1 with neither.
  EXPECT_EQ(description(with(sword, 0, 0, item_flag_extra_attribute)), u"Keen edge");
  EXPECT_EQ(description(with(sword, 4, 0)), u"Biting edge");
  EXPECT_EQ(description(make(sword)), u"A plain sword");
  EXPECT_EQ(extra_text(make(sword)), u"");
  // The storage step fills the one conversion the text is given an
  // argument for; the rest of a data text prints as it stands.
  lua_State* L = luaL_newstate();
  ASSERT_EQ(luaL_dostring(L, "function DAT_GetStorageSettings() return 10, 20, 3 end"), 0);
  request_storage_settings_again();
  storage_settings(L);
  // The state is closed before the description is asked for, so the 3 has to come from the
  // settings kept by storage_settings.
  lua_close(L);
  EXPECT_EQ(description(make(expansion)), u"Holds 3 more %s");

  tobiro::battle::bt_message_t message{u"Got <item>.", 0};
  EXPECT_EQ(append_name(make(potion, 2, 3), message).body, u"Got [ffff40]{00}Potion x3[].");
  tobiro::battle::bt_message_t single{u"Got <item>.", 0};
  EXPECT_EQ(append_name(make(potion), single).body, u"Got [ffff40]{00}Potion[].");
}

TEST_F(ItemNames, EffectWordsAndEquipmentNames)
{
  wear_cursed_blade();
  const item_t& blade = item_section_get(game_data_store().items).items[0];
  // Each of the two code-3 appends adds its own w280. The bracketed letters are unit 101's name,
  // taken from the target of the sword's kind-57 passive and split letter by letter.
  EXPECT_EQ(effect_list(blade, fighter), u"k21,w280,w280,<K>,<e\u0301>,<n>,k20,cursed")
      << "in order; a combining mark stays with its letter";
  EXPECT_EQ(effect_list(make(cursed_sword), 0), u"fixed-curse");
  // The third argument picks the short label, element 3, over the long one, element 5. The fourth
  // adds the level and the effect list. The result is UTF-8, hence the two bytes of the combining
  // mark.
  EXPECT_EQ(equipment_name(fighter, 7, true, true),
            "L267.3-Blade-L267.3+4k21,w280,w280,<K>,<e\xcc\x81>,<n>,k20,cursed");
  EXPECT_EQ(equipment_name(fighter, 7, false, false), "L267.5Blade-L267.3");
  EXPECT_EQ(equipment_name(mage, 7, true, true), "");

  const std::uint32_t colour = 0xFF102030;
  // The set sword passed in has no appends and level 0; the labels and the +4 below come from the
  // blade the fighter wears. Of the colour, the low 24 bits are printed: 0xFF102030 reads 102030.
  EXPECT_EQ(item_stat_text(fighter, make(set_sword), 7, &colour), u"{17}[ff8080]L267.3-Blade-L267.3[] [102030]+7[]");
  EXPECT_EQ(item_stat_text(fighter, make(set_sword), 7, nullptr), u"{17}[ff8080]L267.3-Blade-L267.3 +4[]");
  EXPECT_EQ(item_stat_text(mage, make(set_sword), 7, &colour), u"");

  std::u16string words;
  // An empty word adds neither text nor a comma.
  for (const std::u16string_view w : {u"a", u"", u"b"}) append_effect_text(words, w);
  EXPECT_EQ(words, u"a,b");
}

TEST_F(ItemNames, ScriptFunctions)
{
  // Nothing hands the functions to the Lua state afterwards, so both calls must come before it is
  // constructed.
  ProvideItemNameScriptFunctions();
  install_script_api();
  LuaTestState lua;
  wear_cursed_blade();
  // Results are joined with commas, so the leading comma is the empty name given while nothing is
  // selected.
  EXPECT_EQ(lua.Run("return _DAT_GetSelectItemShortName(), _DAT_GetEquipName(100, 7, true, false)"),
            ",L267.3-Blade-L267.3");
  select_item(game_data_store().items, 0);
  EXPECT_EQ(lua.Run("return _DAT_GetSelectItemShortName()"), "{17}[ff8080]L267.3-Blade-L267.3 +4[]");
  EXPECT_EQ(lua.Run("return _DAT_GetSelectItemLongName()"), "{17}[ff8080]L267.5Blade-L267.3 +4[]");
  std::string error;
  lua.Run("_DAT_GetEquipName(100, 7, 1, false)", &error);
  EXPECT_EQ(error, "error in function '_DAT_GetEquipName'.\n     argument #3 is 'number'; 'boolean' expected.\n");
}

}  // namespace
