/*
 * Compares names in pairs and checks that equality, upper-casing, prefix test, ordering, hash and
 * the narrow form give answers that agree for each pair. Two containers then show that the rule
 * holds when names are keys, and the last tests fix the sort order and the handling of narrow
 * bytes.
 */
#include "foundation/data_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include "support/data_name_cases.h"

namespace {

using narrow = utf8_ansi_code_page;

TEST(DataName, EveryFormAgreesWithEquality)
{
  // Named so that it lives until the end of the test; the narrow forms below go through the code
  // page.
  const utf8_ansi_code_page utf8;
  for (const data_name_case& c : data_name_cases) {
    SCOPED_TRACE(narrow::narrow(c.a) + " / " + narrow::narrow(c.b));
    EXPECT_EQ(same_data_name(c.a, c.b), c.same);
    EXPECT_EQ(upper_data_name(c.a) == upper_data_name(c.b), c.same);
    // A pair marked different must not have b as a prefix of a + _01, or this line fails.
    EXPECT_EQ(data_name_starts_with(std::u16string(c.a) + u"_01", c.b), c.same);
    EXPECT_EQ(!data_name_less(c.a, c.b) && !data_name_less(c.b, c.a), c.same);
    // Hashes are compared only for equal names, since different names may share one.
    if (c.same) {
      EXPECT_EQ(data_name_hash{}(c.a), data_name_hash{}(c.b));
    }
    EXPECT_EQ(upper_ansi_data_name(narrow::narrow(c.a)) == upper_ansi_data_name(narrow::narrow(c.b)), c.same);
  }
}

TEST(DataName, ContainersFindEveryNameByItsOtherCase)
{
  std::map<std::u16string, int, data_name_order> ordered;
  std::unordered_map<std::u16string, int, data_name_hash, data_name_equal> hashed;
  for (const data_name_case& c : data_name_cases) {
    ordered.clear();
    hashed.clear();
    ordered.emplace(c.a, 1);
    hashed.emplace(c.a, 1);
    EXPECT_EQ(ordered.contains(c.b), c.same);
    EXPECT_EQ(hashed.contains(c.b), c.same);
    // A key equal under the rule is not inserted again, so second is false for it.
    EXPECT_EQ(ordered.emplace(c.b, 2).second, !c.same);
    EXPECT_EQ(hashed.emplace(c.b, 2).second, !c.same);
  }
}

TEST(DataName, TheOrderComparesUpperCasedUnitsAndPutsPrefixesFirst)
{
  std::vector<std::u16string> names = {u"b", u"_", u"ab", u"A", u"σ", u"Σ", u"ς", u"Ab", u"a"};
  std::stable_sort(names.begin(), names.end(), data_name_order{});
  // 'a' sorts as 'A' (0x41), before '_' (0x5F); equal names keep their order.
  const std::vector<std::u16string> sorted = {u"A", u"a", u"ab", u"Ab", u"b", u"_", u"σ", u"Σ", u"ς"};
  EXPECT_EQ(names, sorted);
  EXPECT_FALSE(data_name_starts_with(u"ab", u"ABC"));
  EXPECT_TRUE(data_name_starts_with(u"ab", u""));
}

TEST(DataName, NarrowNamesUpperCaseThroughTheirCodePage)
{
  const utf8_ansi_code_page utf8;
  EXPECT_EQ(upper_ansi_data_name("bgm\\title_01.ogg"), "BGM\\TITLE_01.OGG");
  EXPECT_EQ(upper_ansi_data_name("\xCF\x83\xCF\x82"), "\xCE\xA3\xCE\xA3");  // σς -> ΣΣ
  // Of text that is not UTF-8 the other bytes stay rather than turn into '?'.
  EXPECT_EQ(upper_ansi_data_name("a\xFF"), "A\xFF");
}

}  // namespace
