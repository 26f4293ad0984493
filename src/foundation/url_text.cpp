/*
 * Builds both encodings by appending to a string, with AppendEscaped writing the "%XX" form for
 * either. Base64 asks it for lower-case digits, URL encoding for upper-case ones.
 */
#include "foundation/url_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kLineLength = 76;

void AppendEscaped(std::string& out, unsigned char byte, bool upper)
{
  char text[4];
  std::snprintf(text, sizeof text, upper ? "%%%02X" : "%%%02x", byte);
  out += text;
}

void AppendSymbol(std::string& out, char symbol, bool escape)
{
  if (escape && (symbol == '+' || symbol == '/'))
    AppendEscaped(out, static_cast<unsigned char>(symbol), false);
  else
    out += symbol;
  // The size includes earlier breaks, so after 76 characters and their CR LF the next break comes
  // at 152. An escape that jumps from 75 to 78 adds none.
  if (out.size() % kLineLength == 0) out += "\r\n";
}

}  // namespace

std::string EncodeBase64Text(std::string_view bytes, bool escape)
{
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4 + bytes.size() / 19);
  std::size_t symbols = 0;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
    // Missing bytes count as zero and count + 1 symbols come out: the single byte 0x4D gives the
    // group 0x4D0000, the symbols "TQ" and then "==".
    uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k)
      group = group << 8 | (k < count ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    for (std::size_t k = 0; k <= count; ++k, ++symbols)
      AppendSymbol(out, kAlphabet[(group >> (18 - 6 * k)) & 63], escape);
  }
  for (; symbols % 4 != 0; ++symbols) out += '=';
  return out;
}

std::string UrlEncodeText(std::string_view text)
{
  constexpr std::string_view kReserved = ";/?:@&=+,$#%<>\"";
  std::string out;
  out.reserve(text.size() * 3);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= ' ' || byte >= 0x80 || kReserved.find(c) != std::string_view::npos)
      AppendEscaped(out, byte, true);
    else
      out += c;
  }
  return out;
}
