/*
 * Counts the stores that change a record; a NaN value never compares equal, so storing it always
 * counts.
 */
#include "foundation/numeric_helpers.h"

namespace {
std::uint32_t g_counted_changes = 0;
}

void assign_counted(counted_value_t& record, std::uint32_t word, float value)
{
  if (record.word == word && record.value == value) return;
  record.word = word;
  record.value = value;
  ++g_counted_changes;
}

std::uint32_t assign_counted_changes() { return g_counted_changes; }
