// Base64 and URL encoding of request texts.
#include <gtest/gtest.h>

#include <string>

#include "foundation/url_text.h"

namespace {

TEST(UrlText, Base64OfTheStandardWithEscapesAndLineBreaks)
{
  struct Case {
    std::string bytes;
    bool escape;
    std::string encoded;
  };
  // The bytes FB FF encode to both '+' and '/'. With escaping on, these become %2b and %2f in
  // lowercase, while the padding '=' stays.
  const Case cases[] = {
      {"", false, ""},        {"a", false, "YQ=="},        {"ab", false, "YWI="},
      {"abc", false, "YWJj"}, {"\xfb\xff", false, "+/8="}, {"\xfb\xff", true, "%2b%2f8="},
  };
  for (const Case& c : cases) EXPECT_EQ(EncodeBase64Text(c.bytes, c.escape), c.encoded) << c.bytes;

  // 57 bytes fill one line of 76 symbols; the break follows it.
  const std::string line = EncodeBase64Text(std::string(60, 'x'), false);
  // 60 bytes are 57 and 3: 76 symbols, the two-character break, then 4 symbols with no break after
  // them.
  ASSERT_EQ(line.size(), 76u + 2 + 4);
  EXPECT_EQ(line.substr(76, 2), "\r\n");
  EXPECT_EQ(line.find('\r'), 76u);
}

TEST(UrlText, UrlEncodingEscapesReservedBlankAndHighBytes)
{
  EXPECT_EQ(UrlEncodeText("a b&c9Z-_.~!"), "a%20b%26c9Z-_.~!");
  EXPECT_EQ(UrlEncodeText(";/?:@=+,$#%<>\""), "%3B%2F%3F%3A%40%3D%2B%2C%24%23%25%3C%3E%22");
  // The tab and the high bytes are escaped with uppercase digits, but 0x7F passes through
  // unchanged.
  EXPECT_EQ(UrlEncodeText("\t\x7f\xe3\x81\x82"), "%09\x7f%E3%81%82");
}

}  // namespace
