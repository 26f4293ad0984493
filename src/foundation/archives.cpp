#include "foundation/archives.h"

#include "platform/last_error.h"

bool archives_mounted() { return true; }

bool pak_find(pak_search_t&, const char16_t*)
{
  SetLastError(ERROR_FILE_NOT_FOUND);
  return false;
}

bool pak_read_entry(const char16_t*, void*, std::uint32_t, std::uint32_t* size_out)
{
  if (size_out) *size_out = 0;
  SetLastError(ERROR_FILE_NOT_FOUND);
  return false;
}
