/*
 * Checks the text conversion helpers in each form of result they offer, such as a caller's buffer,
 * a work text or an owned pointer, and then the product names. Some helpers take no code page and
 * use the thread's, so the first test sets 932 at its start and 1252 at its end.
 */
#include <gtest/gtest.h>

#include "foundation/product_info.h"
#include "foundation/text_work.h"
#include "platform/code_page.h"

namespace {

TEST(TextWork, FrontEndsConvertIntoTheirForms)
{
  set_thread_ansi_code_page(932);
  char16_t fixed[kFixedWideCapacity];
  EXPECT_EQ(ansi_to_wide_fixed(932, "\x93\xfa\x96\x7b", fixed), 2);
  EXPECT_EQ(std::u16string(fixed), u"\u65e5\u672c");
  EXPECT_EQ(std::u16string(ansi_to_wide_work(936, "\xbc\xf2")), u"\u7b80");
  EXPECT_STREQ(wide_to_ansi_work(u"\u65e5\u672c"), "\x93\xfa\x96\x7b");
  // The length counts wide units, so only the first character is converted, into three bytes.
  EXPECT_STREQ(wide_to_utf8_work(u"\u65e5x", 1), "\xe6\x97\xa5");
  EXPECT_EQ(std::u16string(utf8_to_wide_work("\xe6\x97\xa5")), u"\u65e5");
  EXPECT_EQ(std::u16string(utf8_to_wide_work(nullptr)), u"");
  EXPECT_EQ(std::u16string(utf8_to_wide_work("")), u"");
  EXPECT_EQ(std::u16string(ansi_string_to_wide_work(std::string("\x93\xfa"))), u"\u65e5");
  EXPECT_EQ(std::u16string(ansi_to_wide_work(4242, "abc")), u"");  // no such code page
  // A given length of 5 keeps the zero inside the text, while -1 stops at it.
  EXPECT_EQ(bytes_to_wide_string("ab\0cd", 5, 1252), std::u16string(u"ab\0cd", 5));
  EXPECT_EQ(bytes_to_wide_string("ab\0cd", -1, 1252), u"ab");
  EXPECT_EQ(wide_to_narrow_string(u"Caf\u00e9", 1252), "Caf\xe9");
  EXPECT_EQ(std::u16string(ansi_to_wide_owned("plain").get()), u"plain");
  std::u16string archive(kArchiveNameCapacity, u'\0');
  EXPECT_EQ(archive_name_to_wide("DATA\\X.BIN", 932, archive.data()), 10);

  // Longer than the fixed buffer: nothing is converted.
  const std::string too_long(600, 'a');
  EXPECT_EQ(ansi_to_wide_fixed(1252, too_long.c_str(), fixed), 0);
  // The buffer still held the first call's text, so a zero here shows that the failed call empties
  // it.
  EXPECT_EQ(fixed[0], 0);
  set_thread_ansi_code_page(1252);
}

TEST(ProductInfo, TitleNamesAndVersion)
{
  // The addition follows the product name after a blank, and must be set before the title is read.
  set_product_title_addition(u"Trial");
  EXPECT_EQ(GetProductTitle(), u"dorvani_3_trial Trial");
  EXPECT_EQ(company_name(), u"TallimoWorks");
  EXPECT_EQ(product_name(), u"dorvani_3_trial");
  const version_info_t info = get_version_info();
  EXPECT_EQ(info.title, GetProductTitle());
  EXPECT_EQ(info.major, 1);
  EXPECT_FALSE(info.copyright.empty());
}

}  // namespace
