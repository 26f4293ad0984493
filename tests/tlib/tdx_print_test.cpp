/*
 * Parses byte sequences and checks the text tdx_print_string makes of them, including the
 * placeholders for content that has no plain text form. A second test writes an array with
 * tdx_writer_t, parses it back and prints it to a char16_t stream.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <vector>

#include "tlib/tdx_print.h"
#include "tlib/tdx_writer.h"

namespace {

using bytes = std::vector<std::uint8_t>;

std::u16string print_bytes(const bytes& b)
{
  const std::uint8_t* p = b.data();
  return tdx_print_string(tdx_parse(p, b.data() + b.size(), false));
}

TEST(TdxPrint, Trees)
{
  bytes f = {0x08, 0x36, 0, 0, 0, 0};
  const float big = 1234567.0f;
  // Fills the four bytes after the float's tag; the value has seven digits, so the six printed
  // ones force rounding and an exponent.
  std::memcpy(f.data() + 2, &big, 4);
  f.push_back(0x80);
  struct print_case {
    bytes data;
    std::u16string text;
  };
  // A scalar root prints as "(empty)" because the parser accepts only containers as root. Four
  // 0xFF bytes under 0x35 read as unsigned 4294967295, eight under 0x44 as signed -1.
  const print_case cases[] = {
      {{0x08, 0x14, 0x01, 0x17, 0x01, 'a', 0x09, 0x17, 0x01, 'k', 0x01, 0x80, 0x80}, u"[1,\"a\",{\"k\":null}]"},
      {{}, u"(empty)"},
      {{0x03}, u"(empty)"},
      {f, u"[1.23457e+06]"},
      {{0x08, 0x2A, 0x05, 0x00, 1, 2, 3, 4, 5, 0x80}, u"[(binary:5)]"},
      {{0x08, 0x0C, 0x0F, 0x80}, u"[(error),(error)]"},
      {{0x08, 0x02, 0x03, 0x35, 0xFF, 0xFF, 0xFF, 0xFF, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x80},
       u"[false,true,4294967295,-1]"},
      {{0x08, 0x24, 0x01}, u"[0]"},
      {{0x09, 0x17, 0x01, 'a', 0x00, 0x80}, u"{\"a\":(unknown)}"},
      {{0x08, 0x17, 0x02, 'a', '"', 0x07, 0x80}, u"[\"a\"\",\"\"]"},
  };
  for (const auto& c : cases) EXPECT_EQ(print_bytes(c.data), c.text);
}

TEST(TdxPrint, WritesToAWideStream)
{
  tdx_writer_t w = tdx_writer_begin_array();
  tdx_writer_put_double(w, 0.1);
  bytes out;
  w.finish(out);
  // Taken after finish has filled the vector, since growing it would invalidate an earlier
  // pointer.
  const std::uint8_t* p = out.data();
  const tdx_value_t root = tdx_parse(p, out.data() + out.size(), false);
  std::basic_ostringstream<char16_t> s;
  tdx_print_value(root, s);
  EXPECT_EQ(s.str(), u"[0.1]");
}

}  // namespace
