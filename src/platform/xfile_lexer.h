#pragma once
// Tokens of the text and binary encodings, made alike: binary keywords come
// out as names ("template", "array", "DWORD"…) and binary number lists one
// number at a time, so one parser reads both.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/xfile_guid.h"

namespace xfile {

enum class Tok {
  End,
  Error,
  Name,
  String,
  Int,
  Float,
  GuidTok,
  LBrace,
  RBrace,
  LBracket,
  RBracket,
  Comma,
  Semicolon,
  Dot,
};

struct Token {
  Tok kind = Tok::End;
  std::string text;  // Name, String
  uint32_t integer = 0;
  double real = 0;  // Int and Float both set it
  Guid guid;
};

class Lexer {
 public:
  Lexer(const uint8_t* data, size_t size, Encoding encoding, bool doubles)
      : p_(data), begin_(data), end_(data + size), encoding_(encoding), doubles_(doubles)
  {
  }
  Token next();
  Token peek();
  // Bytes not yet read, counting a peeked token as unread.
  size_t remaining() const { return size_t(end_ - (peeked_ ? peek_start_ : p_)); }
  size_t offset() const { return size_t(p_ - begin_); }
  // Text line of the current position, for messages (0 in binary files).
  int line() const;
  const std::string& error() const { return error_; }

 private:
  Token lex();
  Token lex_text();
  Token lex_binary();
  Token fail(const char* what);

  const uint8_t* p_;
  const uint8_t* begin_;
  const uint8_t* end_;
  Encoding encoding_;
  bool doubles_;
  bool peeked_ = false;
  const uint8_t* peek_start_ = nullptr;
  Token peek_;
  // A binary number list being handed out one value at a time.
  uint32_t list_left_ = 0;
  bool list_floats_ = false;
  std::string error_;
};

}  // namespace xfile
