// CFieldExtend: the grammar of field definition texts. Each statement is a
// keyword with its arguments; the first bad statement logs one line and
// stops the parse, leaving the statements before it applied.
#pragma once

#include <cstdint>
#include <string>

#include "backends/text_loader.h"

struct SFieldSetting;

class CFieldExtend : public CTextLoader {
 public:
  explicit CFieldExtend(SFieldSetting& setting);

  bool Parse(char* first) override;

 private:
  // The outcome of an optional argument.
  enum class optional_t { absent, present, bad };

  bool Statement(std::int32_t keyword);
  bool Integer(std::int32_t& out);
  bool Real(float& out);
  bool Name(std::u16string& out);
  bool Rgb(std::int32_t& r, std::int32_t& g, std::int32_t& b);
  // Reads the next token as an optional argument: the end of the text or a
  // directive (put back) ends the options.
  optional_t OptionalInteger(std::int32_t& out);
  optional_t OptionalReal(float& out);
  // Logs the statement's message with the offending token ("null" at the end).
  bool Fail(const char16_t* message);

  SFieldSetting& m_setting;
};
