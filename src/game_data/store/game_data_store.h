// The process-wide game-data store: every section the game remembers about
// the party, and the save blob that carries them. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game_data/store/build_section.h"
#include "game_data/store/dung2.h"
#include "game_data/store/dungeon_section.h"
#include "game_data/store/lazy_section.h"
#include "game_data/store/rdrp_section.h"
#include "game_data/store/section_codecs.h"
#include "game_data/store/status_section.h"
#include "game_data/store/valet_section.h"

namespace tobiro::data {

using item_section_t = lazy_section_t<item_list_codec>;
using int_set_section_t = lazy_section_t<id_set_codec>;
using int_map_section_t = lazy_section_t<id_map_codec>;

struct game_data_store_t {
  game_data_store_t();

  lazy_section_t<integer_table_codec> ivalue;
  lazy_section_t<real_table_codec> fvalue;
  lazy_section_t<string_table_codec> svalue;
  lazy_section_t<pc_codec> pc;
  int_set_section_t exist;
  lazy_section_t<valet_codec> dvalet;
  int_set_section_t avalet;
  int_map_section_t cvalet;
  int_map_section_t vyriki;
  int_map_section_t ryriki;
  lazy_section_t<rdrp_codec> rdrp;
  item_section_t items{{item_list_codec::list_kind::inventory}};
  item_section_t strage{{item_list_codec::list_kind::storage}};
  item_section_t delivery{{item_list_codec::list_kind::delivery}};
  int_set_section_t notimport;
  lazy_section_t<build_codec> build;
  lazy_section_t<shortcut_codec> shortcut;
  int_set_section_t kill;
  int_map_section_t bexp;
  // The party status and current-dungeon objects exist only once used or
  // loaded; a save writes them only then.
  std::unique_ptr<status_section_t> status;
  std::unique_ptr<dungeon_section_t> dungeon;
  // Carried inline in the blob, decoded at load and encoded at save.
  std::unique_ptr<dung2_t> dung2;
  lazy_section_t<result_codec> result;
  // The resumable state of a battle, as received from the last load. Not a
  // stored section: a save takes it from the running battle instead.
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
valet_map_t& valet_section_get();
valet_map_t& valet_section_for_change();
inactive_valet_map_t& record_section_get();
streak_streams_t& rdrp_section_get();
// The section objects, made on first use.
status_section_t& status_object();
dungeon_section_t& dungeon_object();
dung2_t& dung2_object();
status_t& status_section_get();
status_t& status_section_for_change();
dungeon_t& dungeon_section_get();
dungeon_t& dungeon_section_for_change();

// The saved bytes of a holder, brought up to date.
const section_bytes_t& item_section_bytes(item_section_t& holder);
const section_bytes_t& int_set_section_bytes(int_set_section_t& holder);
const section_bytes_t& int_map_section_bytes(int_map_section_t& holder);
const section_bytes_t& result_section_bytes();

template <class Codec>
void assign_section_bytes(lazy_section_t<Codec>& holder, const std::uint8_t* begin, const std::uint8_t* end)
{
  holder.assign_bytes(begin, end);
}

}  // namespace tobiro::data
