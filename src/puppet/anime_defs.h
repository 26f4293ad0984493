#pragma once
// The records of the puppet definition table: one record per puppet kind
// and name, with its attach points, trail, material animation and named
// animations. The table is read from the "btPuppet" document once and
// shared by every live puppet; the last puppet to go drops it.
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

class tdx_value_t;

namespace tobiro::puppet {

class event_t;

// Bits of a part's flags.
enum anime_part_flag : std::uint32_t {
  part_has_length = 0x1,
  part_has_count = 0x2,
  part_has_start = 0x4,
  part_has_name = 0x8,
  part_has_fade = 0x10,
  part_end_mark = 0x80000000u,  // the end entry of a compiled timeline
};

// One play of one of the holder's animation sets.
struct anime_part_t {
  std::uint32_t flags = 0;
  double length = 0.0;                                     // with part_has_length, seconds
  std::int32_t count = 0;                                  // with part_has_count, cycles of the named set
  double start = 0.0;                                      // with part_has_start, seconds into the set
  double fade = std::numeric_limits<double>::quiet_NaN();  // NaN: the holder's own cross-fade
  std::string name;                                        // upper-cased set name; empty: none
};

// The raw values of an animation as the document gives them; compiled and
// dropped at the first play.
struct anime_track_t {
  std::shared_ptr<std::vector<anime_part_t>> parts;
  double lead = 0.0;
  double hold = 0.0;
  double stop = std::numeric_limits<double>::quiet_NaN();
  bool has_hold = false;
};

// The compiled timing of an animation, handed to whoever plays it.
struct anime_timing_t {
  double lead = 0.0;
  double hold = 0.0;
  double stop = 0.0;
  double end = 0.0;
  bool has_hold = false;
};

// One named animation of a puppet.
struct anime_inf_t {
  anime_inf_t();
  ~anime_inf_t();
  anime_inf_t(const anime_inf_t&) = delete;
  anime_inf_t& operator=(const anime_inf_t&) = delete;

  std::unique_ptr<anime_track_t> track;
  std::map<double, anime_part_t> timeline;  // built at the first play
  std::multimap<double, std::unique_ptr<event_t>> events;
  anime_timing_t timing;
  float body_height = std::numeric_limits<float>::quiet_NaN();
};

std::shared_ptr<anime_inf_t> make_anime_inf();

using anime_map_t = std::unordered_map<std::string, std::shared_ptr<anime_inf_t>>;

struct trail_def_t {
  std::u16string texture;  // empty: none
  std::uint32_t mode = 0;  // texture orientation, low two bits
  std::uint32_t end_a = 0xFFFFFFFFu;
  std::uint32_t end_b = 0xFFFFFFFFu;
};

struct material_def_t {
  struct step_t {
    double duration = 0.0;
    std::uint32_t texture = 0xFFFFFFFFu;  // index into the state's textures
  };
  struct animated_t {
    std::vector<std::u16string> textures;
    std::vector<step_t> steps;
  };
  // Empty, animated, or one texture name.
  using state_t = std::variant<std::monostate, animated_t, std::u16string>;

  std::vector<state_t> states;
  std::string material;
};

struct puppet_def_t {
  anime_map_t animations;
  anime_map_t fallback_explicit;  // synthesised for names nobody defines
  anime_map_t fallback_passive;
  std::int32_t sprite_flag = 0;
  std::int32_t model_flag = 0;
  std::vector<std::string> points;           // attach-point frame names
  std::vector<std::uint32_t> shadow_points;  // indices into points
  std::unique_ptr<trail_def_t> trail;
  std::unique_ptr<std::vector<std::uint32_t>> accessory_points;  // per slot; 0xFFFFFFFF none
  std::unique_ptr<material_def_t> materials;
};

// Puppet kinds.
inline constexpr std::int32_t kind_model = 'M';
inline constexpr std::int32_t kind_sprite = 'S';

// The definition table: kind → upper-cased name → record. Records keep
// their addresses while the table lives.
struct puppet_table_t {
  std::map<std::int32_t, std::unordered_map<std::u16string, puppet_def_t>> kinds;

  // The live table, or a new one read from the data folder.
  static std::shared_ptr<puppet_table_t> get();
  // The record of a kind and an (upper-cased) name, made empty when missing.
  puppet_def_t& find_or_insert(std::int32_t kind, const std::u16string& name);
};

// Reads "btPuppet" from the data folder; an empty table when it is missing
// or of another shape.
std::shared_ptr<puppet_table_t> load_puppet_defs();
// The same from a parsed document root.
void read_puppet_defs(puppet_table_t& table, const tdx_value_t& root);

// The animation a puppet plays for a name: its own, one borrowed from the
// kind's empty-named record, or a cached one-part fallback. The result may
// still hold its track (not compiled yet).
anime_inf_t& lookup_anime(puppet_table_t& table, std::int32_t kind, puppet_def_t& def, const std::string& name,
                          bool passive);

}  // namespace tobiro::puppet
