/*
 * Fills message templates with the names of units and floor objects and compares the text as
 * UTF-8. A name goes in between a colour tag and the closing "[]", and the colour depends on the
 * unit's side or the object's kind. Placeholders that don't fit the given object must stay
 * untouched, so most templates here carry all three.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/system/lower_objects.h"
#include "battle/unit/message_names.h"
#include "battle/unit/unit_world.h"
#include "foundation/utf_text.h"

namespace tobiro::battle::unit {
namespace {

using namespace battle_kit;

using MessageNames = UnitFixture;

std::string filled(bt_message_t message) { return u16_to_utf8(message.body); }

TEST_F(MessageNames, UnitsAreColouredBySide)
{
  struct case_t {
    int race;
    std::uint32_t type_word;
    const char* text;
  };
  // The colour follows the type word and not the race: the same valet record is coloured with 0x02
  // and gets an empty tag with 0. A unit without a name still leaves its tags, as the last row
  // shows.
  for (const case_t& c : {case_t{race_valet, 0x02, "[80ffff]Kite[] hits"},
                          {race_enemy, 0x100, "[ff8000]Crow[] hits"},
                          {race_valet, 0, "[]Kite[] hits"},
                          {race_fighter, 0x01, "[80ffff][] hits"}}) {
    const auto u = make_unit(c.race, {0, 0}, nullptr, c.type_word);
    bt_message_t message{u"<unit> hits"};
    EXPECT_EQ(filled(unit_message_name(message, *u)), c.text) << c.race << " " << c.type_word;
  }
}

TEST_F(MessageNames, FloorObjectsFillThePlaceholderOfTheirKind)
{
  struct case_t {
    int record;
    const char* text;
  };
  // Both trap kinds fill <trap>, while the plain object fills <unit> and gets no colour tag.
  for (const case_t& c : {case_t{trap_counted, "[40ff40]Pit[] / <item> / <unit>"},
                          {trap_type_12, "[40ff40]Snare[] / <item> / <unit>"},
                          {object_type_2, "<trap> / <item> / Stone"}}) {
    lower_t lower;
    lower.record = lower.current_record = data::find_unitinf(c.record);
    // Each round needs a new template, because filling replaces the placeholder.
    bt_message_t message{u"<trap> / <item> / <unit>"};
    EXPECT_EQ(filled(bt_message_put_lower(message, lower)), c.text) << c.record;
  }

  const info::unitinf_t* herb = data::find_unitinf(item_herb);
  const litem_t item({nullptr, 0, herb, {0, 0}}, data::item_t(herb, 0));
  bt_message_t message{u"<trap> / <item> / <unit>"};
  const std::string text = filled(bt_message_put_lower(message, item));
  // Just the text around the item's name is checked, so the test doesn't depend on how the name
  // itself is composed.
  EXPECT_TRUE(text.starts_with("<trap> / [ffff40]")) << text;
  EXPECT_TRUE(text.ends_with("[] / <unit>")) << text;
}

}  // namespace
}  // namespace tobiro::battle::unit
