// What the battle system knows of its units and floor objects until the
// unit classes stand: an id, the unit record, a cell, a type word naming the
// class that restores it, the flag bytes, the turn-chain key and its own
// keyed group in the battle backup.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "dungeon/grid.h"

class tdx_value_t;
class tdx_writer_t;

namespace tobiro::info {
struct unitinf_t;
}

namespace tobiro::battle {

// A unit's place in the turn chain: every key with flag false comes before
// every key with flag true, then by order.
struct chain_key_t {
  std::uint32_t order = 0;
  bool flag = false;

  friend bool operator==(const chain_key_t&, const chain_key_t&) = default;
  friend bool operator<(const chain_key_t& a, const chain_key_t& b)
  {
    return a.flag != b.flag ? b.flag : a.order < b.order;
  }
};

using id_map_t = std::map<std::int32_t, std::int32_t>;

inline constexpr horizontal_t<int> no_position{INT_MIN, INT_MIN};

class object_t {
 public:
  virtual ~object_t() = default;

  // Writes the object's members into its open keyed group.
  virtual void save(tdx_writer_t& group) const;
  // Replaces the saved ids the object holds after a restore.
  virtual void relink(const id_map_t& saved_to_new, const id_map_t& new_to_saved);

  bool leader() const { return flags[0] & 1; }
  bool boss_mark() const { return flags[1] & 2; }

  std::int32_t id = 0;
  std::int32_t second_id = 0;
  const info::unitinf_t* record = nullptr;
  horizontal_t<int> cell = no_position;
  std::int32_t dir = 4;
  std::int32_t type = 0;  // the class that restores it
  std::uint8_t flags[2] = {0, 0};
};

// Type words of units.
inline constexpr std::int32_t unit_type_player = 1;
inline constexpr std::int32_t unit_type_valet = 2;
inline constexpr std::int32_t unit_type_enemy = 3;

class unit_t : public object_t {
 public:
  void save(tdx_writer_t& group) const override;

  bool has_passive(std::int32_t passive) const { return passives.count(passive) != 0; }
  bool is_player() const { return type == unit_type_player; }
  bool is_valet() const { return type == unit_type_valet; }

  chain_key_t key;
  double hp = 1.0;
  std::set<std::int32_t> passives;
  // Enemies: the level they were made at, their kind byte (1 common, 2, 0x0C
  // or 0x0E by how they were called) and their seed words.
  std::int32_t level = 0;
  std::uint8_t kind = 0;
  std::array<std::uint32_t, 4> seeds{};
};

// Type words of floor objects.
inline constexpr std::int32_t lower_type_plain = 0;
inline constexpr std::int32_t lower_type_trap = 1;
inline constexpr std::int32_t lower_type_item = 2;

class lower_t : public object_t {
 public:
  void save(tdx_writer_t& group) const override;

  std::int32_t uses = INT_MAX;  // traps
  std::int32_t parameter = 0;
  bool hidden = false;
  std::int32_t target_code = 0;
  // Items: the held item's id and flag word.
  std::int32_t item_id = 0;
  std::uint32_t item_flags = 0;
};

// Rebuilds a unit or floor object of the class its group's "type" names, with
// a new id from the counter; empty when the group names no known class.
std::shared_ptr<unit_t> restore_unit_from_group(const tdx_value_t& group, std::int32_t& id_counter,
                                                const info::unitinf_t& record);
std::shared_ptr<lower_t> restore_lower_from_group(const tdx_value_t& group, std::int32_t& id_counter,
                                                  const info::unitinf_t& record);

// A floor object's id: the counter's low 24 bits under 0x20000000; the
// counter goes on counting.
std::int32_t next_lower_id(std::int32_t& id_counter);

}  // namespace tobiro::battle
