// Dates and times as the user's locale writes them (ICU), in local time.
#pragma once

#include <string>

#include "platform/win_types.h"

// The short date and the short time of a UTC file time; empty when ICU
// cannot format them.
std::u16string local_short_date(FILETIME utc);
std::u16string local_short_time(FILETIME utc);

// The current time as a UTC file time.
FILETIME current_file_time();
