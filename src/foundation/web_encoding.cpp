#include "foundation/web_encoding.h"

#include <cstdint>

namespace {

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kUpperDigits[] = "0123456789ABCDEF";
constexpr char kLowerDigits[] = "0123456789abcdef";

class base64_writer {
 public:
  base64_writer(std::string& out, bool escape) : out_(out), escape_(escape) {}

  void symbol(char c)
  {
    if (escape_ && (c == '+' || c == '/')) {
      const auto byte = static_cast<unsigned char>(c);
      out_ += '%';
      out_ += kLowerDigits[byte >> 4];
      out_ += kLowerDigits[byte & 15];
    } else {
      out_ += c;
    }
    ++symbols_;
    if (out_.size() % 76 == 0) out_ += "\r\n";
  }
  std::size_t symbols() const { return symbols_; }

 private:
  std::string& out_;
  bool escape_;
  std::size_t symbols_ = 0;
};

int hex_value(char c)
{
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool needs_escape(unsigned char byte)
{
  switch (byte) {
    case ';':
    case '/':
    case '?':
    case ':':
    case '@':
    case '&':
    case '=':
    case '+':
    case ',':
    case '$':
    case '#':
    case '%':
    case '<':
    case '>':
    case '"':
      return true;
    default:
      return byte < 0x21 || byte >= 0x80;
  }
}

}  // namespace

std::string base64_encode(const void* data, std::size_t size, bool escape)
{
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  std::string out;
  out.reserve(size / 3 * 4 + size / 38 + 8);
  base64_writer writer(out, escape);
  std::size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    const std::uint32_t group = std::uint32_t(bytes[i]) << 16 | std::uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
    writer.symbol(kBase64Alphabet[group >> 18]);
    writer.symbol(kBase64Alphabet[(group >> 12) & 63]);
    writer.symbol(kBase64Alphabet[(group >> 6) & 63]);
    writer.symbol(kBase64Alphabet[group & 63]);
  }
  if (i < size) {
    const std::uint32_t group = std::uint32_t(bytes[i]) << 16 | (i + 1 < size ? std::uint32_t(bytes[i + 1]) << 8 : 0);
    writer.symbol(kBase64Alphabet[group >> 18]);
    writer.symbol(kBase64Alphabet[(group >> 12) & 63]);
    if (i + 1 < size) writer.symbol(kBase64Alphabet[(group >> 6) & 63]);
  }
  while (writer.symbols() % 4 != 0) writer.symbol('=');
  return out;
}

std::string url_encode(std::string_view text)
{
  std::string out;
  out.reserve(text.size() * 3);
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (needs_escape(byte)) {
      out += '%';
      out += kUpperDigits[byte >> 4];
      out += kUpperDigits[byte & 15];
    } else {
      out += c;
    }
  }
  return out;
}

std::string url_decode(std::string_view text)
{
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 && hex_value(text[i + 2]) >= 0) {
      out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}
