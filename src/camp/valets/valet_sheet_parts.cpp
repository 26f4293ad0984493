/*
 * Moves the handles out of a sheet taken by value, the token first, and skips an empty figure.
 */
#include "camp/valets/valet_sheet_parts.h"

#include <utility>

#include "camp/viewers/valet_description.h"

namespace tobiro::camp {

void append_valet_sheet(std::vector<std::shared_ptr<void>>& parts, valet_description_t sheet)
{
  parts.push_back(std::move(sheet.content.token));
  if (sheet.figure) parts.push_back(std::move(sheet.figure));
}

}  // namespace tobiro::camp
