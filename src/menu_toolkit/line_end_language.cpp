/*
 * Provides the slot that item text asks about line-end substitution, with a null object that
 * answers false as its default. The other implementation reads the language record at each call,
 * so a changed record shows in the next answer.
 */
#include "menu_toolkit/line_end_language.h"

#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"
#include "shell/language_table.h"

namespace menu2 {

service_slot<line_end_language_t>& line_end_language()
{
  return null_object_slot<line_end_language_t, null_line_end_language_t>();
}
const slot_listing listed_line_end_language{line_end_language};

namespace {

class record_language final : public line_end_language_t {
 public:
  bool substitutes_line_ends() override { return INTERNATIONAL::LocalizeInfoEx::instance().halfwidth != 0; }
};

}  // namespace

line_end_language_t& record_line_end_language()
{
  static record_language language;
  return language;
}

}  // namespace menu2
