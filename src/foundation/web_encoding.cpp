/*
 * Encodes and decodes request texts, with Base64 tuned for large inputs. base64_encode allocates
 * the worst case once, lets base64_writer fill it through a raw pointer without bounds checks, and
 * cuts the string to the length written. The writer handles whole groups first, then single
 * symbols for the tail and the padding.
 */
#include "foundation/web_encoding.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kUpperDigits[] = "0123456789ABCDEF";

// Writes symbols into a buffer sized for the worst case, breaking the line
// whenever the count of characters written reaches a multiple of 76.
class base64_writer {
 public:
  base64_writer(char* begin, bool escape) : begin_(begin), p_(begin), escape_(escape) {}

  void symbol(char c)
  {
    if (escape_ && (c == '+' || c == '/')) {
      *p_++ = '%';
      *p_++ = '2';
      *p_++ = c == '+' ? 'b' : 'f';
    } else {
      *p_++ = c;
    }
    ++symbols_;
    // next_break_ stays above the written count between calls. Reaching 76 exactly adds CR LF,
    // giving 78, and moves the next break to 152; an escape that jumps from 75 to 78 adds no break
    // but moves it to 152 as well.
    const std::size_t written = std::size_t(p_ - begin_);
    if (written < next_break_) return;
    if (written == next_break_) {
      *p_++ = '\r';
      *p_++ = '\n';
    }
    next_break_ = (std::size_t(p_ - begin_) / 76 + 1) * 76;
  }
  // Groups of three bytes as four symbols each. Without escapes, the groups
  // that end before the next break need no check between their symbols.
  std::size_t groups(const std::uint8_t* bytes, std::size_t count)
  {
    std::size_t done = 0;
    while (done < count) {
      // The - 1 keeps the fast run short of the break: on an empty buffer (76 - 0 - 1) / 4 gives
      // 18 groups, or 72 characters, and the 19th goes through symbol(), which writes the CR LF.
      // With escapes a symbol may take three characters, so every group goes the slow way.
      const std::size_t free = escape_ ? 0 : std::min((next_break_ - written() - 1) / 4, count - done);
      for (const std::uint8_t* end = bytes + free * 3; bytes < end; bytes += 3, p_ += 4) {
        const std::uint32_t bits = std::uint32_t(bytes[0]) << 16 | std::uint32_t(bytes[1]) << 8 | bytes[2];
        p_[0] = kBase64Alphabet[bits >> 18];
        p_[1] = kBase64Alphabet[(bits >> 12) & 63];
        p_[2] = kBase64Alphabet[(bits >> 6) & 63];
        p_[3] = kBase64Alphabet[bits & 63];
      }
      symbols_ += free * 4;
      done += free;
      if (done == count) break;
      const std::uint32_t bits = std::uint32_t(bytes[0]) << 16 | std::uint32_t(bytes[1]) << 8 | bytes[2];
      symbol(kBase64Alphabet[bits >> 18]);
      symbol(kBase64Alphabet[(bits >> 12) & 63]);
      symbol(kBase64Alphabet[(bits >> 6) & 63]);
      symbol(kBase64Alphabet[bits & 63]);
      bytes += 3;
      ++done;
    }
    return done * 3;
  }
  std::size_t symbols() const { return symbols_; }
  std::size_t written() const { return std::size_t(p_ - begin_); }

 private:
  char* begin_;
  char* p_;
  bool escape_;
  std::size_t symbols_ = 0;
  std::size_t next_break_ = 76;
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
  const std::size_t most = (size + 2) / 3 * 4 * (escape ? 3 : 1);
  // Breaks lie at least 74 other characters apart, as each CR LF counts towards the next 76. For
  // 57 bytes without escapes this reserves 76 + 4 characters, of which 78 are used.
  std::string out(most + (most / 74 + 1) * 2, '\0');
  base64_writer writer(out.data(), escape);
  const std::size_t i = writer.groups(bytes, size / 3);
  if (i < size) {
    // One leftover byte gives two symbols and two "=", two bytes give three and one. Padding also
    // goes through symbol(), so 56 bytes, making 75 symbols and one "=", end with a CR LF.
    const std::uint32_t group = std::uint32_t(bytes[i]) << 16 | (i + 1 < size ? std::uint32_t(bytes[i + 1]) << 8 : 0);
    writer.symbol(kBase64Alphabet[group >> 18]);
    writer.symbol(kBase64Alphabet[(group >> 12) & 63]);
    if (i + 1 < size) writer.symbol(kBase64Alphabet[(group >> 6) & 63]);
  }
  while (writer.symbols() % 4 != 0) writer.symbol('=');
  out.resize(writer.written());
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
    // Both digits must lie inside the text, so a final "%4" is copied. Decoded bytes are not
    // looked at again: "%2541" becomes "%41", not "A".
    if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 && hex_value(text[i + 2]) >= 0) {
      out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}
