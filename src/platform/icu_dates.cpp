/*
 * Formats file times through ICU and reads the system clock as a file time; both directions shift
 * by the 116444736000000000 ticks between 1601 and 1970.
 */
#include "platform/icu_dates.h"

#include <unicode/udat.h>

#include <chrono>
#include <cstdint>

namespace {

// Milliseconds since 1970 of a file time (100 ns steps since 1601).
UDate to_udate(FILETIME t)
{
  const std::uint64_t ticks = static_cast<std::uint64_t>(t.dwHighDateTime) << 32 | t.dwLowDateTime;
  // A tick count of 116444736010000000 gives 1000 ms.
  return (static_cast<double>(ticks) - 116444736000000000.0) / 10000.0;
}

std::u16string format(UDateFormatStyle time_style, UDateFormatStyle date_style, FILETIME utc)
{
  UErrorCode status = U_ZERO_ERROR;
  // The null locale and time zone select ICU's defaults.
  UDateFormat* formatter = udat_open(time_style, date_style, nullptr, nullptr, -1, nullptr, -1, &status);
  if (U_FAILURE(status)) return {};
  UChar buffer[128];
  const int32_t length = udat_format(formatter, to_udate(utc), buffer, 128, nullptr, &status);
  udat_close(formatter);
  // A text that does not fit the buffer counts as a failure, so no cut-off date is returned.
  if (U_FAILURE(status) || length <= 0 || length >= 128) return {};
  return std::u16string(buffer, buffer + length);
}

}  // namespace

std::u16string local_short_date(FILETIME utc) { return format(UDAT_NONE, UDAT_SHORT, utc); }

std::u16string local_short_time(FILETIME utc) { return format(UDAT_SHORT, UDAT_NONE, utc); }

FILETIME current_file_time()
{
  using namespace std::chrono;
  const auto since_epoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  // Dividing nanoseconds by 100 gives ticks.
  const std::uint64_t ticks = static_cast<std::uint64_t>(since_epoch / 100) + 116444736000000000ull;
  return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}
