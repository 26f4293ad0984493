/*
 * Checks URL encoding, URL decoding and Base64 encoding against exact expected texts. URL escapes
 * are written with uppercase digits and Base64 escapes with lowercase ones, and decoding takes
 * both. The last test fixes where Base64 output breaks its lines.
 */
#include "foundation/web_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

TEST(UrlEncoding, EscapesReservedBlanksControlsAndHighBytes)
{
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a b/c", "a%20b%2Fc"},
      {"abcXYZ019-_.~!*'()", "abcXYZ019-_.~!*'()"},
      {";/?:@&=+,$#%<>\"", "%3B%2F%3F%3A%40%26%3D%2B%2C%24%23%25%3C%3E%22"},
      {"\t\r\n\x7f", "%09%0D%0A\x7f"},
      {"\xe3\x81\x82", "%E3%81%82"},
      {"", ""},
  };
  for (const auto& [text, encoded] : cases) EXPECT_EQ(encoded, url_encode(text)) << text;
}

TEST(UrlDecoding, DecodesTwoHexDigitsAndCopiesTheRest)
{
  // '+' stays a plus and does not become a blank. In "%%41" the first percent sign has no two hex
  // digits behind it, so it is copied alone and decoding resumes at the next one, giving "%A".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"%41+", "A+"},       {"a%20b%2fc", "a b/c"}, {"%e3%81%82", "\xe3\x81\x82"}, {"100%", "100%"}, {"%4", "%4"},
      {"%zz%4g", "%zz%4g"}, {"%%41", "%A"},
  };
  for (const auto& [text, decoded] : cases) EXPECT_EQ(decoded, url_decode(text)) << text;
}

TEST(Base64Encoding, EncodesPadsAndEscapesWithLowercaseDigits)
{
  struct row {
    std::string bytes;
    bool escape;
    std::string text;
  };
  // With escaping on, only '+' and '/' change; the '=' padding is left as it is.
  const std::vector<row> rows = {
      {"abc", false, "YWJj"},
      {"ab", false, "YWI="},
      {"a", false, "YQ=="},
      {"", false, ""},
      {"\xfb\xff", false, "+/8="},
      {"\xfb\xff", true, "%2b%2f8="},
      {"\xff\xff\xff", true, "%2f%2f%2f%2f"},
  };
  for (const row& r : rows) EXPECT_EQ(r.text, base64_encode(r.bytes.data(), r.bytes.size(), r.escape)) << r.text;
}

TEST(Base64Encoding, BreaksTheLineAfterItsSeventySixthCharacter)
{
  // 57 zero bytes fill the first line with 76 symbols, and the 58th gives "AA==" on the next.
  const std::string bytes(58, '\0');
  const std::string text = base64_encode(bytes.data(), bytes.size(), false);
  EXPECT_EQ(std::string(76, 'A') + "\r\nAA==", text);
  // The count includes the earlier breaks, so the next break comes 74
  // characters later.
  const std::string two_lines(114, '\0');
  // 114 bytes give 152 symbols. The second break comes when the output, the first break included,
  // reaches 152 characters (76 + 2 + 74), which leaves two symbols for a third line.
  EXPECT_EQ(std::string(76, 'A') + "\r\n" + std::string(74, 'A') + "\r\nAA",
            base64_encode(two_lines.data(), two_lines.size(), false));
  // A full line ends with its break.
  const std::string exact(57, '\0');
  EXPECT_EQ(std::string(76, 'A') + "\r\n", base64_encode(exact.data(), exact.size(), false));
}
