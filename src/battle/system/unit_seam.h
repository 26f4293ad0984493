// What the battle system knows of its units and floor objects: the
// polymorphic bases its maps hold, with what the registry and the backup
// read of every object (id, records, cell, chain key, flag bytes), the
// plain floor object, and the maker through which the unit classes above
// this folder are made new and from saves.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dungeon/grid.h"
#include "foundation/service_slot.h"

class tdx_value_t;
class tdx_writer_t;

namespace tobiro::info {
struct passiveinf_t;
struct unitinf_t;
}  // namespace tobiro::info

namespace tobiro::battle {

class system_t;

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

// What an object may do for an action kind: {record id, 0, kind}.
struct action_entry_t {
  std::int32_t record_id = 0;
  std::int32_t zero = 0;
  std::int32_t kind = 0;
  friend bool operator==(const action_entry_t&, const action_entry_t&) = default;
};

class object_t : public std::enable_shared_from_this<object_t> {
 public:
  object_t() = default;
  object_t(const object_t&) = delete;
  object_t& operator=(const object_t&) = delete;
  virtual ~object_t() = default;

  // Writes the object's members into its open keyed group.
  virtual void save(tdx_writer_t& group) const;
  // Replaces the saved ids the object holds after a restore.
  virtual void relink(const id_map_t& saved_to_new, const id_map_t& new_to_saved);
  // The battle-text name of the record in effect; empty when it has none.
  virtual std::u16string name() const;
  virtual std::u16string default_name() const { return name(); }
  // The name, or "R(<record id>)" of the record the object was made from.
  virtual std::u16string debug_name() const;
  std::vector<action_entry_t> action_entries(std::int32_t kind) const;
  // Appends {record in effect, 0, kind} when that record acts by itself
  // and the object may act for the kind.
  virtual void add_action_entries(std::vector<action_entry_t>& out, std::int32_t kind) const;
  virtual bool can_act(std::int32_t /*kind*/) const { return true; }
  // Hands the held object to the object's stage actor, which keeps it as
  // long as it lives.
  virtual void take_along();
  virtual bool is_visible() const { return true; }

  bool leader() const { return flags[0] & 1; }
  bool boss_mark() const { return flags[1] & 2; }

  system_t* system = nullptr;
  std::int32_t id = 0;
  std::int32_t second_id = 0;
  // Kept alive with the object; a replacement unit inherits it.
  std::shared_ptr<void> held;
  // The record the object was made from (saved) and the one in effect.
  const info::unitinf_t* record = nullptr;
  const info::unitinf_t* current_record = nullptr;
  horizontal_t<int> cell = no_position;
  std::int32_t dir = 4;
  std::int32_t type = 0;  // the class: the unit or floor-object type below
  std::uint8_t flags[2] = {0, 0};
  // Lives exactly while the object's actor is faded out of the player's
  // view; fades hold it weakly and stop acting once it is released.
  std::shared_ptr<int> hide_token;
};

// Classes of units.
inline constexpr std::int32_t unit_type_player = 1;
inline constexpr std::int32_t unit_type_valet = 2;
inline constexpr std::int32_t unit_type_enemy = 3;
inline constexpr std::int32_t unit_type_bogey = 4;

// Type-word bits that name a unit's class in its saved form: bit 0 the
// player, bit 7 the bogey (on the player's side, read by no rule), another
// low bit a valet, none an enemy (which carries bit 8).
inline constexpr std::uint32_t type_word_player = 0x01;
inline constexpr std::uint32_t type_word_valet = 0x02;
inline constexpr std::uint32_t type_word_bogey = 0x80;
inline constexpr std::uint32_t type_word_enemy = 0x100;
std::int32_t unit_class_of_type_word(std::uint32_t type_word);

class unit_t : public object_t {
 public:
  virtual double hp() const = 0;
  // A passive kind the unit has, or a condition id lying on it.
  virtual bool has_passive(std::int32_t passive) const = 0;
  // The passive records of the kind that apply to the unit: its own, its
  // equipment's and its conditions', each as often as it counts.
  virtual std::vector<const info::passiveinf_t*> passive_records(std::int32_t /*kind*/) const { return {}; }
  virtual std::uint32_t type_word() const = 0;
  // The half-open rectangle of cells the unit stands on.
  virtual h_rect_t<int> footprint() const { return {cell.x, cell.y, cell.x + 1, cell.y + 1}; }
  // HP limited to the maximum; 0 below 1 HP.
  virtual double capped_hp() const { return hp() < 1.0 ? 0.0 : hp(); }
  virtual double maximum_hp() const { return hp(); }
  // Gives the unit the condition for the duration; whether its conditions
  // changed. A unit without a condition list takes none.
  virtual bool gain_condition(std::int32_t /*id*/, double /*duration*/) { return false; }
  // Whether the unit has conditions or passive icons for the stage to show.
  virtual bool has_status_icons() const { return false; }
  // Whether conditions lie on the unit.
  virtual bool has_conditions() const { return false; }
  // Makes again what the unit derives from its passives, its conditions'
  // among them; whether what it shows of them changed.
  virtual bool refresh_passives() { return false; }
  // Every change of the footprint and of the type word is reported to the
  // unit map of the unit's battle (the full units do); others are looked
  // at afresh.
  virtual bool reports_moves() const { return false; }

  bool is_player() const { return type == unit_type_player; }
  bool is_valet() const { return type == unit_type_valet; }
  bool is_bogey() const { return type == unit_type_bogey; }

  chain_key_t key;
};

// Classes of floor objects, chosen by the type of their record.
inline constexpr std::int32_t lower_type_plain = 0;
inline constexpr std::int32_t lower_type_trap = 1;
inline constexpr std::int32_t lower_type_item = 2;
std::int32_t lower_class_of_record(const info::unitinf_t& record);

// What a floor object is made from.
struct lower_init_t {
  system_t* system = nullptr;
  std::int32_t id = 0;
  const info::unitinf_t* record = nullptr;
  horizontal_t<int> cell = no_position;
};

// A thing lying on a cell of the floor without being a unit; traps and
// items are its classes (lower_objects.h).
class lower_t : public object_t {
 public:
  lower_t() = default;
  explicit lower_t(const lower_init_t& init);

  // The object's members, then its cell as "x" and "z".
  void save(tdx_writer_t& group) const override;
};

// Makes units of their classes, which live above the system: new ones for
// the placements and saved ones for a restore.
class unit_maker_t {
 public:
  virtual ~unit_maker_t() = default;
  // A unit of the class its group's "type" names, with a new id from the
  // counter, for the running battle; empty when the group cannot be
  // restored.
  virtual std::shared_ptr<unit_t> restore_unit(const tdx_value_t& group, std::int32_t& id_counter,
                                               const info::unitinf_t& record) = 0;
  // A new player unit of the record on the cell, taking over from the
  // player unit it replaces (none on the floor's first placement).
  virtual std::shared_ptr<unit_t> make_player(system_t& system, const info::unitinf_t& record, horizontal_t<int> cell,
                                              std::int32_t dir, const unit_t* previous) = 0;
  // A valet of the record; the value is what the party keeps for it.
  virtual std::shared_ptr<unit_t> make_valet(system_t& system, const info::unitinf_t& record, horizontal_t<int> cell,
                                             std::int32_t dir, std::int32_t value, std::uint32_t order) = 0;
  // The bogey that goes with the player.
  virtual std::shared_ptr<unit_t> make_bogey(system_t& system, const info::unitinf_t& record, horizontal_t<int> cell,
                                             std::int32_t dir) = 0;
  // An enemy at the level; the type word carries its kind, the seed words
  // its stream.
  virtual std::shared_ptr<unit_t> make_enemy(system_t& system, const info::unitinf_t& record, horizontal_t<int> cell,
                                             std::int32_t dir, std::int32_t level, std::uint32_t type_word,
                                             const std::array<std::uint32_t, 4>& seeds) = 0;
};

// Makes nothing, with a log line, until the unit classes install their
// maker.
class null_unit_maker_t : public unit_maker_t {
 public:
  std::shared_ptr<unit_t> restore_unit(const tdx_value_t& group, std::int32_t& id_counter,
                                       const info::unitinf_t& record) override;
  std::shared_ptr<unit_t> make_player(system_t& system, const info::unitinf_t& record, horizontal_t<int> cell,
                                      std::int32_t dir, const unit_t* previous) override;
  std::shared_ptr<unit_t> make_valet(system_t& system, const info::unitinf_t& record, horizontal_t<int> cell,
                                     std::int32_t dir, std::int32_t value, std::uint32_t order) override;
  std::shared_ptr<unit_t> make_bogey(system_t& system, const info::unitinf_t& record, horizontal_t<int> cell,
                                     std::int32_t dir) override;
  std::shared_ptr<unit_t> make_enemy(system_t& system, const info::unitinf_t& record, horizontal_t<int> cell,
                                     std::int32_t dir, std::int32_t level, std::uint32_t type_word,
                                     const std::array<std::uint32_t, 4>& seeds) override;
};
service_slot<unit_maker_t>& unit_maker();

// The installed maker's restore.
std::shared_ptr<unit_t> restore_unit_from_group(const tdx_value_t& group, std::int32_t& id_counter,
                                                const info::unitinf_t& record);

// An object's id: the counter's low 24 bits under 0x20000000; the counter
// goes on counting.
std::int32_t next_lower_id(std::int32_t& id_counter);

}  // namespace tobiro::battle
