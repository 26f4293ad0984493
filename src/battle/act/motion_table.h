// The btMotion table: per motion id and variant, a record of timed parts,
// read from an untrusted document. Records are found by (id, the acting
// unit's record id) with the variant-0 record as the shared fallback.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

#include "battle/act/motion_record.h"

namespace tobiro::battle::act {

// Keyed by variant in the high word and id in the low word.
using motion_table_t = std::map<std::uint64_t, motion_t>;

constexpr std::uint64_t motion_key(std::int32_t id, std::int32_t variant)
{
  return (std::uint64_t{static_cast<std::uint32_t>(variant)} << 32) | static_cast<std::uint32_t>(id);
}

// Reads a document into the table; records with a key already present add
// their entries to it. A document that is not a keyed group adds nothing.
void read_motion_document(motion_table_t& table, const std::uint8_t* data, std::size_t size);

// The table of the btMotion data file, read on first use; empty when the
// file is missing or malformed.
const motion_table_t& motion_table();
// Drops the table; the next use reads the file again.
void release_motion_table();

const motion_t* find_motion(std::int32_t id, std::int32_t variant);
const motion_t* find_motion_in(const motion_table_t& table, std::int32_t id, std::int32_t variant);

}  // namespace tobiro::battle::act
