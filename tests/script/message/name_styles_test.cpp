/*
 * Builds name style files in memory and checks how ReadNameStyles cuts them into records, how
 * GetNameStyle falls back to the first style for an unlisted name, and how FormatSpeakerName puts
 * a name into a style's format.
 */
#include "script/message/name_styles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

void put_text(std::vector<std::uint8_t>& file, std::size_t at, std::u16string_view text)
{
  std::memcpy(file.data() + at, text.data(), text.size() * 2);
}

std::vector<std::uint8_t> record(std::u16string_view name, std::u16string_view format, std::int32_t offset,
                                 std::uint32_t colour)
{
  // The name starts at byte 0, the format at 64, the offset at 128 and the colour at 132. Each
  // text field holds 32 UTF-16 units, and the zero fill ends shorter texts.
  std::vector<std::uint8_t> r(kNameStyleRecordBytes, 0);
  put_text(r, 0, name);
  put_text(r, 64, format);
  std::memcpy(r.data() + 128, &offset, 4);
  std::memcpy(r.data() + 132, &colour, 4);
  return r;
}

}  // namespace

TEST(NameStyles, ReadsWholeRecordsWithinTheirFields)
{
  std::vector<std::uint8_t> file = record(u"*", u"", 0, 0xFFFFFFFF);
  const std::vector<std::uint8_t> hero = record(u"Hero", u"[%s]", -2, 0xFF80C0FF);
  file.insert(file.end(), hero.begin(), hero.end());
  // A record whose texts fill their fields without a terminator.
  std::vector<std::uint8_t> full = record(std::u16string(32, u'N'), std::u16string(32, u'f'), 3, 1);
  file.insert(file.end(), full.begin(), full.end());
  file.resize(file.size() + 100, 0x41);  // a partial record is ignored

  const std::vector<NameStyle> styles = ReadNameStyles(file.data(), file.size());
  ASSERT_EQ(styles.size(), 3u);
  EXPECT_EQ(styles[1].name, u"Hero");
  EXPECT_EQ(styles[1].format, u"[%s]");
  EXPECT_EQ(styles[1].offset, -2);
  EXPECT_EQ(styles[1].colour, 0xFF80C0FFu);
  EXPECT_EQ(styles[2].name, std::u16string(32, u'N'));
  EXPECT_EQ(styles[2].format, std::u16string(32, u'f'));
  EXPECT_EQ(styles[2].offset, 3);

  // Comparing addresses shows that the result refers into the vector, which must therefore outlive
  // it.
  EXPECT_EQ(&GetNameStyle(styles, u"Hero"), &styles[1]);
  EXPECT_EQ(&GetNameStyle(styles, u"Nobody"), &styles[0]);
  EXPECT_EQ(&GetNameStyle(styles, u"*"), &styles[0]);

  // Less than one whole record gives a single built-in style, "*" in white, which shows names
  // unchanged.
  for (std::size_t size : {std::size_t{0}, kNameStyleRecordBytes - 1}) {
    const std::vector<NameStyle> builtin = ReadNameStyles(file.data(), size);
    ASSERT_EQ(builtin.size(), 1u);
    EXPECT_EQ(builtin[0].name, u"*");
    EXPECT_EQ(builtin[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(FormatSpeakerName(builtin[0], u"Mia"), u"Mia");
  }
}

TEST(NameStyles, TheFormatGetsOnlyTheName)
{
  const struct {
    std::u16string format, shown;
  } cases[] = {
      {u"", u"Mia"},
      {u"[%s]", u"[Mia]"},
      {u"%s and %s", u"Mia and %s"},
      {u"%d%n%s", u"%d%n%s"},  // the name does not fit %d, which used it up
  };
  for (const auto& c : cases) {
    NameStyle style;
    style.format = c.format;
    EXPECT_EQ(FormatSpeakerName(style, u"Mia"), c.shown);
  }
}
