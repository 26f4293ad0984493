#pragma once
// Whether the language in use turns on the line-end substitution of menu
// items. The game installs the language record's answer; without one no
// text is substituted.
#include "foundation/service_slot.h"

namespace menu2 {

class line_end_language_t {
 public:
  virtual ~line_end_language_t() = default;
  virtual bool substitutes_line_ends() = 0;
};

class null_line_end_language_t : public line_end_language_t {
 public:
  bool substitutes_line_ends() override { return false; }
};
service_slot<line_end_language_t>& line_end_language();

// The language record's halfwidth mark.
line_end_language_t& record_line_end_language();

}  // namespace menu2
