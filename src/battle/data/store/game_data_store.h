// The process-wide game-data store: every section the game remembers about
// the party, and the save blob that carries them. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/data/store/dung2.h"
#include "battle/data/store/lazy_section.h"
#include "battle/data/store/section_codecs.h"

namespace tobiro::data {

using item_section_t = lazy_section_t<item_list_codec>;
using int_set_section_t = lazy_section_t<id_set_codec>;
using int_map_section_t = lazy_section_t<id_map_codec>;

struct game_data_store_t {
  lazy_section_t<integer_table_codec> ivalue{"ivalue"};
  lazy_section_t<real_table_codec> fvalue{"fvalue"};
  lazy_section_t<string_table_codec> svalue{"svalue"};
  lazy_section_t<pc_codec> pc{"pc"};
  int_set_section_t exist{"exist"};
  opaque_section_t dvalet;
  int_set_section_t avalet{"avalet"};
  int_map_section_t cvalet{"cvalet"};
  int_map_section_t vyriki{"vyriki"};
  int_map_section_t ryriki{"ryriki"};
  opaque_section_t rdrp;
  item_section_t items{"items", {item_list_codec::list_kind::inventory}};
  item_section_t strage{"strage", {item_list_codec::list_kind::storage}};
  item_section_t delivery{"delivery", {item_list_codec::list_kind::delivery}};
  int_set_section_t notimport{"notimport"};
  opaque_section_t build;
  lazy_section_t<shortcut_codec> shortcut{"shortcut"};
  int_set_section_t kill{"kill"};
  int_map_section_t bexp{"bexp"};
  // The party status and current-dungeon objects exist only once used; the
  // store carries their saved bytes.
  opaque_section_t status;
  opaque_section_t dungeon;
  std::unique_ptr<dung2_t> dung2;
  lazy_section_t<result_codec> result{"result"};
  // The resumable state of a battle, as received from the last load.
  section_bytes_t battle;
};

game_data_store_t& game_data_store();

// Getters (decode on first use) and accessors for change (also mark the
// section changed).
std::vector<std::int32_t>& integer_section_get();
std::vector<double>& real_section_get();
std::vector<u8string_t>& string_section_get();
level_state& pc_section_get();
level_state& pc_section_for_change();
id_set_t& player_section_get();
id_set_t& int_set_section_get(int_set_section_t& holder);
id_map_t& int_map_section_get(int_map_section_t& holder);
item_list_t& item_section_get(item_section_t& holder);
item_list_t& item_section_for_change(item_section_t& holder);
shortcut_block_t& shortcut_section_get();
result_record_t& result_section_get();
dung2_t& dung2_object();

// The saved bytes of a holder, brought up to date.
const section_bytes_t& item_section_bytes(item_section_t& holder);
const section_bytes_t& int_set_section_bytes(int_set_section_t& holder);
const section_bytes_t& int_map_section_bytes(int_map_section_t& holder);
const section_bytes_t& result_section_bytes();

template <class Codec>
void assign_section_bytes(lazy_section_t<Codec>& holder, const std::uint8_t* begin, const std::uint8_t* end) {
  holder.assign_bytes(begin, end);
}

// The new-game reset of every section.
void reset_store();
// The latest result back to none; called when a battle system is set up.
void reset_result();

// Reads a blob (one tdx object) after resetting all game data; false when
// the bytes hold no object.
bool decode_game_data(const std::uint8_t* cursor, const std::uint8_t* end);
// Appends the blob; always true.
bool encode_game_data(std::vector<std::uint8_t>& out);

}  // namespace tobiro::data
