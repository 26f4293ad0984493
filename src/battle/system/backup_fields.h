// The battle backup: one table of its members, in the order they are
// written, which writing, reading and the tests all walk, so that a member
// is named, written and read in one place.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "battle/system/unit_seam.h"

class tdx_value_t;
class tdx_writer_t;

namespace tobiro::battle {

class system_t;

// What reading carries from one member to a later one and to the rebuild
// that follows: the saved ids of the units and floor objects and their new
// ones, the saved markers, and whether time stood still.
struct backup_reading_t {
  id_map_t saved_to_new;
  id_map_t new_to_saved;
  std::vector<std::int32_t> saved_markers;
  bool stop_the_world = false;
};

// When a member is read: the values first; then, once the floor's state is
// filled again, the floor's source, which rebuilds the floor; then what
// lies on the rebuilt floor; then its units and floor objects.
enum class backup_step_t : std::uint8_t { values, source, floor, objects };

struct backup_field_t {
  const char* key;
  backup_step_t step;
  // Whether the battle has the member; null: always written.
  bool (*present)(const system_t& system);
  // Writes the member's value after its key.
  void (*write)(const system_t& system, tdx_writer_t& root);
  // Reads the member; node is null when the backup lacks it.
  void (*read)(system_t& system, const tdx_value_t* node, backup_reading_t& reading);
};

std::span<const backup_field_t> backup_fields();

// The field's key and value, when the battle has it.
void write_backup_field(const system_t& system, tdx_writer_t& root, const backup_field_t& field);

}  // namespace tobiro::battle
