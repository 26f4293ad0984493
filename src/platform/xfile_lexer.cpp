/*
 * Cuts a file into tokens, one per call, from either encoding. Both next() and peek() go through
 * lex(), which picks the text or binary reader; peek() parks one token that the following next()
 * hands out. The read position p_ only moves forward, and a failure moves it to the end, so an
 * Error token is followed by End tokens. The binary reader also keeps a count of list values still
 * owed, which it serves before it looks at another token code. The lexer does not copy the input,
 * so those bytes must outlive it.
 */
#include "platform/xfile_lexer.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/little_endian.h"

namespace xfile {

namespace {

// Token numbers of the binary encoding.
enum : uint16_t {
  // A code without an entry here, such as 4 or 21, ends in "unknown token".
  kName = 1,
  kString = 2,
  kInteger = 3,
  kGuid = 5,
  kIntegerList = 6,
  kFloatList = 7,
  kOBrace = 10,
  kCBrace = 11,
  kOParen = 12,
  kCParen = 13,
  kOBracket = 14,
  kCBracket = 15,
  kOAngle = 16,
  kCAngle = 17,
  kDot = 18,
  kComma = 19,
  kSemicolon = 20,
  kTemplate = 31,
  kWord = 40,
  kDword = 41,
  kFloat = 42,
  kDouble = 43,
  kChar = 44,
  kUchar = 45,
  kSword = 46,
  kSdword = 47,
  kVoid = 48,
  kLpstr = 49,
  kUnicode = 50,
  kCstring = 51,
  kArray = 52,
};

// The punctuation tokens, one code each.
struct punctuation_code_t {
  uint16_t code;
  Tok kind;
};
constexpr punctuation_code_t kPunctuation[] = {
    {kOBrace, Tok::LBrace}, {kCBrace, Tok::RBrace},       {kOBracket, Tok::LBracket}, {kCBracket, Tok::RBracket},
    {kComma, Tok::Comma},   {kSemicolon, Tok::Semicolon}, {kDot, Tok::Dot},
};

// The type words of templates, which the text encoding spells out.
struct keyword_code_t {
  uint16_t code;
  const char* word;
};
// The parser sees these as plain Name tokens, so the spelling and capitals must match what text
// files use.
constexpr keyword_code_t kKeywords[] = {
    {kTemplate, "template"}, {kArray, "array"}, {kWord, "WORD"},       {kDword, "DWORD"},     {kFloat, "FLOAT"},
    {kDouble, "DOUBLE"},     {kChar, "CHAR"},   {kUchar, "UCHAR"},     {kSword, "SWORD"},     {kSdword, "SDWORD"},
    {kVoid, "VOID"},         {kLpstr, "LPSTR"}, {kUnicode, "UNICODE"}, {kCstring, "CSTRING"},
};

bool name_start(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80; }
// Digits and hyphens may follow but not start a name: Bone-01 is one name, while -01 is a number.
bool name_char(uint8_t c) { return name_start(c) || (c >= '0' && c <= '9') || c == '-'; }

}  // namespace

Token Lexer::fail(const char* what)
{
  error_ = what;
  // With nothing left to read, a caller that keeps asking gets End instead of the same bad byte
  // again, and this first message is not overwritten.
  p_ = end_;
  Token t;
  t.kind = Tok::Error;
  return t;
}

Token Lexer::next()
{
  if (peeked_) {
    // Cleared before the move, so the emptied peek_ is not handed out again.
    peeked_ = false;
    return std::move(peek_);
  }
  return lex();
}

Token Lexer::peek()
{
  if (!peeked_) {
    // Lexing moves p_ past the token; remaining() needs the old position to count that token as
    // unread.
    peek_start_ = p_;
    peek_ = lex();
    peeked_ = true;
  }
  return peek_;
}

int Lexer::line() const
{
  if (encoding_ != Encoding::Text) return 0;
  // Counts from the start of the file on each call, which suits messages but not a call per token.
  return 1 + int(std::count(begin_, p_, '\n'));
}

Token Lexer::lex() { return encoding_ == Encoding::Text ? lex_text() : lex_binary(); }

Token Lexer::lex_text()
{
  Token t;
  for (;;) {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\r' || *p_ == '\n' || *p_ == 0)) ++p_;
    if (p_ < end_ && (*p_ == '#' || (*p_ == '/' && p_ + 1 < end_ && p_[1] == '/'))) {
      while (p_ < end_ && *p_ != '\n') ++p_;
      continue;
    }
    break;
  }
  if (p_ >= end_) return t;
  const uint8_t c = *p_;
  const auto single = [&](Tok k) {
    ++p_;
    t.kind = k;
    return t;
  };
  switch (c) {
    case '{':
      return single(Tok::LBrace);
    case '}':
      return single(Tok::RBrace);
    case '[':
      return single(Tok::LBracket);
    case ']':
      return single(Tok::RBracket);
    case ',':
      return single(Tok::Comma);
    case ';':
      return single(Tok::Semicolon);
    case '.':
      // A dot with a digit behind it starts a number such as .5, which is read below.
      if (!(p_ + 1 < end_ && p_[1] >= '0' && p_[1] <= '9')) return single(Tok::Dot);
      break;
    case '"': {
      // There are no escapes: the text runs to the next quote, backslashes and line breaks
      // included.
      const uint8_t* close = static_cast<const uint8_t*>(std::memchr(p_ + 1, '"', size_t(end_ - p_ - 1)));
      if (!close) return fail("unterminated string");
      t.kind = Tok::String;
      t.text.assign(reinterpret_cast<const char*>(p_ + 1), size_t(close - p_ - 1));
      p_ = close + 1;
      return t;
    }
    case '<': {
      const uint8_t* close = static_cast<const uint8_t*>(std::memchr(p_ + 1, '>', size_t(end_ - p_ - 1)));
      // The text between the brackets must be the identifier alone, since parse_guid takes exactly
      // 36 characters and no spaces.
      if (!close ||
          !parse_guid(std::string_view(reinterpret_cast<const char*>(p_ + 1), size_t(close - p_ - 1)), &t.guid))
        return fail("bad identifier");
      t.kind = Tok::GuidTok;
      p_ = close + 1;
      return t;
    }
    default:
      break;
  }
  if (name_start(c)) {
    const uint8_t* s = p_;
    while (p_ < end_ && name_char(*p_)) ++p_;
    t.kind = Tok::Name;
    t.text.assign(reinterpret_cast<const char*>(s), size_t(p_ - s));
    return t;
  }
  if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
    const uint8_t* s = p_;
    bool real = false;
    const bool negative = *p_ == '-';
    if (*p_ == '-' || *p_ == '+') ++p_;
    uint64_t whole = 0;
    // A sign belongs to the number only right after an exponent letter: 1e-5 is one number, 1-5 is
    // 1 and then -5.
    while (p_ < end_ && ((*p_ >= '0' && *p_ <= '9') || *p_ == '.' || *p_ == 'e' || *p_ == 'E' ||
                         ((*p_ == '-' || *p_ == '+') && (p_[-1] == 'e' || p_[-1] == 'E')))) {
      if (*p_ == '.' || *p_ == 'e' || *p_ == 'E')
        real = true;
      else if (!real && whole < (uint64_t(1) << 40))
        whole = whole * 10 + uint64_t(*p_ - '0');
      ++p_;
    }
    double v = 0;
    if (real || whole >= (uint64_t(1) << 40)) {
      const char* b = reinterpret_cast<const char*>(s);
      // from_chars accepts a leading minus but no plus.
      if (*b == '+') ++b;
      const char* e = reinterpret_cast<const char*>(p_);
      // Everything collected must be used: 1.5.2 and 1e both stop early and fail.
      if (std::from_chars(b, e, v).ptr != e) return fail("bad number");
    } else {
      // Plain integers, most of a model's numbers, need no general parse.
      if (p_ == s + (negative || *s == '+' ? 1 : 0)) return fail("bad number");
      v = negative ? -double(whole) : double(whole);
    }
    t.kind = real ? Tok::Float : Tok::Int;
    t.real = v;
    // Clamped before the cast, because converting an out-of-range double is undefined. -1 becomes
    // 0xFFFFFFFF, and 5000000000 becomes 4294967295; `real` keeps the unclamped value.
    t.integer = v < 0 ? uint32_t(int32_t(std::max(v, -2147483648.0))) : uint32_t(std::min(v, 4294967295.0));
    return t;
  }
  return fail("unexpected character");
}

Token Lexer::lex_binary()
{
  Token t;
  // List values carry no token codes of their own, so they must be served before the next code is
  // read. Their bytes were checked when the list began, which is why nothing is checked here.
  if (list_left_ > 0) {
    --list_left_;
    if (list_floats_) {
      if (doubles_) {
        double d;
        // Copied because the value may lie at any byte offset, aligned or not.
        std::memcpy(&d, p_, 8);
        p_ += 8;
        t.real = d;
      } else {
        float f;
        std::memcpy(&f, p_, 4);
        p_ += 4;
        t.real = f;
      }
      t.kind = Tok::Float;
    } else {
      t.integer = load_le32(p_);
      p_ += 4;
      t.real = t.integer;
      t.kind = Tok::Int;
    }
    return t;
  }
  if (p_ >= end_) return t;
  if (remaining() < 2) return fail("truncated token");
  const uint16_t code = load_le16(p_);
  p_ += 2;
  const auto keyword = [&](const char* word) {
    t.kind = Tok::Name;
    t.text = word;
    return t;
  };
  const auto counted = [&](Tok kind) {
    if (remaining() < 4) return fail("truncated token");
    const uint32_t n = load_le32(p_);
    p_ += 4;
    if (n > remaining()) return fail("token longer than the file");
    t.kind = kind;
    t.text.assign(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    return t;
  };
  switch (code) {
    case kName:
      return counted(Tok::Name);
    case kString:
      counted(Tok::String);
      if (t.kind != Tok::String) return t;
      // The string's own separator token follows it.
      if (remaining() < 2) return fail("truncated token");
      // Taken here so that the parser does not meet it as a token of its own; anything else is
      // left for the next call.
      if (load_le16(p_) == kSemicolon || load_le16(p_) == kComma) p_ += 2;
      return t;
    case kInteger:
      if (remaining() < 4) return fail("truncated token");
      t.kind = Tok::Int;
      t.integer = load_le32(p_);
      // Binary integers are unsigned here: the bytes FF FF FF FF give 4294967295, not -1.
      t.real = t.integer;
      p_ += 4;
      return t;
    case kGuid:
      if (remaining() < 16) return fail("truncated token");
      t.kind = Tok::GuidTok;
      t.guid.d1 = load_le32(p_);
      t.guid.d2 = load_le16(p_ + 4);
      t.guid.d3 = load_le16(p_ + 6);
      std::memcpy(t.guid.d4, p_ + 8, 8);
      p_ += 16;
      return t;
    case kIntegerList:
    case kFloatList: {
      if (remaining() < 4) return fail("truncated token");
      const uint32_t n = load_le32(p_);
      p_ += 4;
      const size_t width = code == kFloatList && doubles_ ? 8 : 4;
      // Multiplied in 64 bits, since a count of 0x40000000 times 4 would wrap to 0 in 32 bits and
      // pass.
      if (uint64_t(n) * width > remaining()) return fail("number list longer than the file");
      list_left_ = n;
      list_floats_ = code == kFloatList;
      // Delivers the first value at once. An empty list yields no token, and the call returns
      // whatever follows it.
      return lex_binary();
    }
    // These have no Tok kind and are skipped. The text reader likewise swallows the angle brackets
    // around an identifier, so in both encodings the parser sees just the GuidTok.
    case kOParen:
    case kCParen:
    case kOAngle:
    case kCAngle:
      return lex_binary();
    default:
      for (const punctuation_code_t& p : kPunctuation)
        if (p.code == code) {
          t.kind = p.kind;
          return t;
        }
      for (const keyword_code_t& k : kKeywords)
        if (k.code == code) return keyword(k.word);
      return fail("unknown token");
  }
}

}  // namespace xfile
