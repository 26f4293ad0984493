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
  bool Statement(std::int32_t keyword);
  bool Rgb(std::int32_t& r, std::int32_t& g, std::int32_t& b);

  SFieldSetting& m_setting;
};
