// CXFileExtend: the grammar of material definition texts, the file beside a
// model with "txt" for "x" that adds rendering options per material or per
// texture. The first bad option logs one line and stops the parse; the
// entries read before it stay.
#pragma once

#include <cstdint>
#include <vector>

#include "backends/material_extend.h"
#include "backends/text_loader.h"

class CXFileExtend : public CTextLoader {
 public:
  CXFileExtend();

  bool Parse(char* first) override;

  // The first entry in file order of this kind whose name matches without
  // case; null when none.
  const SMaterialExtendEntry* find_entry(std::int32_t kind, const char* name) const;

  std::vector<SMaterialExtendEntry> entries;

 private:
  bool Option(SMaterialExtendEntry& entry, std::int32_t keyword);
};
