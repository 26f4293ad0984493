// The codecs of the store's lazily decoded sections: reset value, decoder
// and encoder of each.
#pragma once

#include <cstdint>
#include <vector>

#include "game_data/levels.h"
#include "game_data/store/item_record.h"
#include "game_data/store/lazy_section.h"
#include "game_data/store/section_shapes.h"
#include "foundation/string_t.h"

namespace tobiro::data {

// Each codec pairs a section's value type with the three operations that lazy decoding needs: a
// reset value, a decoder fed with the parsed root, and an encoder giving the bytes to save. The id
// set, id map and shortcut codecs hand their work to the section_shapes functions, while the
// others declare their own. Those shape decoders leave a value as it is where the root does not
// fit, so reset has to come first and supplies whatever the bytes lack.
struct integer_table_codec {
  using value_type = std::vector<std::int32_t>;
  static void reset(value_type& v) { v.clear(); }
  static void decode(const tdx_value_t& root, value_type& v);
  static section_bytes_t encode(const value_type& v);
};

struct real_table_codec {
  using value_type = std::vector<double>;
  static void reset(value_type& v) { v.clear(); }
  static void decode(const tdx_value_t& root, value_type& v);
  static section_bytes_t encode(const value_type& v);
};

struct string_table_codec {
  using value_type = std::vector<u8string_t>;
  static void reset(value_type& v) { v.clear(); }
  static void decode(const tdx_value_t& root, value_type& v);
  static section_bytes_t encode(const value_type& v);
};

struct pc_codec {
  using value_type = level_state;
  static void reset(value_type& v) { v = level_state{}; }
  static void decode(const tdx_value_t& root, value_type& v);
  static section_bytes_t encode(const value_type& v);
};

struct id_set_codec {
  using value_type = id_set_t;
  static void reset(value_type& v) { v.clear(); }
  // Inserts into v without clearing it, so ids left from before would stay in the set.
  static void decode(const tdx_value_t& root, value_type& v) { decode_id_array(root, v); }
  static section_bytes_t encode(const value_type& v) { return encode_id_array(v); }
};

struct id_map_codec {
  using value_type = id_map_t;
  static void reset(value_type& v) { v.clear(); }
  static void decode(const tdx_value_t& root, value_type& v) { decode_pair_array(root, v); }
  static section_bytes_t encode(const value_type& v) { return encode_pair_array(v); }
};

struct shortcut_codec {
  using value_type = shortcut_block_t;
  // Sets all twenty cells to 0, which is also the word stored for a cleared column.
  static void reset(value_type& v) { v = {}; }
  static void decode(const tdx_value_t& root, value_type& v) { decode_shortcut_block(root, v); }
  static section_bytes_t encode(const value_type& v) { return encode_shortcut_block(v); }
};

// The three item lists differ only in their reset capacity and in the
// delivery box, whose capacity is always unlimited.
struct item_list_codec {
  enum class list_kind { inventory, storage, delivery };
  using value_type = item_list_t;
  // Read by reset and decode, which for that reason are not static: a storage or delivery section
  // must carry a codec object with its own kind, since the default is the inventory.
  list_kind kind = list_kind::inventory;
  void reset(value_type& v) const;
  void decode(const tdx_value_t& root, value_type& v) const;
  // Static, so the bytes cannot depend on the kind of list.
  static section_bytes_t encode(const value_type& v);
};

struct result_record_t {
  // Starts at -1, so a reset record can be told from one whose latest result is 0.
  std::int32_t latest_result = -1;
  std::int32_t latest_value = 0;
  std::uint32_t latest_flags = 0;
  bool flag = false;
};

struct result_codec {
  using value_type = result_record_t;
  static void reset(value_type& v) { v = result_record_t{}; }
  static void decode(const tdx_value_t& root, value_type& v);
  static section_bytes_t encode(const value_type& v);
};

}  // namespace tobiro::data
