/*
 * Turns the whole saved state into one keyed binary object and back, and gives the rest of the
 * game access to its sections. A single store, made on first use, holds a holder for each section;
 * the accessors go through the holders, and the encoder collects their bytes. Decoding resets
 * everything first and then fills the holders from the parsed root, so nothing of the previous
 * game survives, even when parsing fails. Encoding writes the game mode first, then the sections
 * under the same keys, and asks a registered writer for the battle's state.
 */
#include "battle/data/store/game_data_store.h"

#include "battle/data/bt_config.h"
#include "battle/data/game_mode.h"
#include "battle/data/static_tables.h"
#include "battle/data/store/item_selection.h"
#include "battle/data/store/store_hooks.h"
#include "battle/data/store/store_tdx.h"
#include "battle/data/store/value_tables.h"
#include "foundation/logstream.h"

namespace tobiro::data {

namespace {

// The member names of the blob, made once.
struct section_keys_t {
  // These spellings are the saved format: a renamed key no longer finds its section in existing
  // blobs. The encoder writes "inf" and "dung2" as literals, which must stay equal to the names
  // here.
  astring_t inf{"inf"}, ivalue{"ivalue"}, fvalue{"fvalue"}, svalue{"svalue"}, pc{"pc"}, exist{"exist"},
      dvalet{"dvalet"}, avalet{"avalet"}, cvalet{"cvalet"}, vyriki{"vyriki"}, ryriki{"ryriki"}, rdrp{"rdrp"},
      items{"items"}, strage{"strage"}, delivery{"delivery"}, notimport{"notimport"}, build{"build"},
      shortcut{"shortcut"}, kill{"kill"}, bexp{"bexp"}, status{"status"}, dungeon{"dungeon"}, dung2{"dung2"},
      result{"result"}, battle{"battle"};
};

const section_keys_t& keys() {
  static const section_keys_t k;
  return k;
}

// Writes the key even when the section is empty; leaving out an empty section is the caller's
// choice.
void put_bytes(tdx_writer_t& w, const astring_t& key, const section_bytes_t& bytes) {
  w.key(key.c_str(), static_cast<std::int64_t>(key.length()));
  w.binary(bytes.data(), bytes.data() + bytes.size());
}

// Everything the store and the game data it sits beside hold, back to the
// state of a fresh start.
void reset_game_data() {
  game_data_store_t& s = game_data_store();
  // reset_store reads bt_config for one of its starting values, so it has to come before
  // bt_config_reset below.
  reset_store();
  s.status.reset();
  s.dungeon.reset();
  s.dung2.reset();
  s.battle.clear();
  reset_game_mode();
  s.result.reset();
  unload_static_tables();
  bt_config_reset();
}

// The elements go by position: active, value, level, kind, flag. encode_inf must write them in
// this same order.
void decode_inf(const tdx_value_t::array_t& e) {
  const bool active = tdx_get_bool_or(tdx_element(e, 0), false);
  const std::int32_t value = tdx_get_int_or(tdx_element(e, 1), 0);
  // Without a usable level the active flag decides: true gives level 1, false gives level 0.
  const std::int32_t level = tdx_get_int_or(tdx_element(e, 2), active ? 1 : 0);
  const std::int32_t kind = tdx_get_int_or(tdx_element(e, 3), 0);
  const bool flag = tdx_get_bool_or(tdx_element(e, 4), false);
  set_game_mode(kind, level, value, flag ? 1 : 0);
}

void encode_inf(tdx_writer_t& w) {
  const game_mode_t& mode = game_mode();
  w.key("inf");
  tdx_writer_t a = tdx_writer_child_array(w);
  // The active flag is not stored in the game mode but derived from the level: level 3 writes
  // true, level 0 false.
  tdx_writer_put_bool(a, mode.dungeon_level > 0);
  tdx_writer_put_int(a, mode.mode_value);
  tdx_writer_put_int(a, mode.dungeon_level);
  tdx_writer_put_int(a, mode.dungeon_kind);
  tdx_writer_put_bool(a, mode.mode_flag != 0);
  tdx_writer_end(a);
}

}  // namespace

// Only writes the log line; putting the reset value in place is left to the caller.
void log_unreadable_section(const char* key) {
  auto& log = LOG::logstream_instance();
  log << u"battle\\gameData(" << __LINE__ << u"): warning: section " << key << u" is unreadable; its reset value is used"
      << LOG::endl;
}

game_data_store_t& game_data_store() {
  static game_data_store_t store;
  return store;
}

std::vector<std::int32_t>& integer_section_get() { return game_data_store().ivalue.get(); }
std::vector<double>& real_section_get() { return game_data_store().fvalue.get(); }
std::vector<u8string_t>& string_section_get() { return game_data_store().svalue.get(); }
level_state& pc_section_get() { return game_data_store().pc.get(); }
level_state& pc_section_for_change() { return game_data_store().pc.for_change(); }
id_set_t& player_section_get() { return game_data_store().exist.get(); }
id_set_t& int_set_section_get(int_set_section_t& holder) { return holder.get(); }
id_map_t& int_map_section_get(int_map_section_t& holder) { return holder.get(); }
item_list_t& item_section_get(item_section_t& holder) { return holder.get(); }
item_list_t& item_section_for_change(item_section_t& holder) { return holder.for_change(); }
shortcut_block_t& shortcut_section_get() { return game_data_store().shortcut.get(); }
result_record_t& result_section_get() { return game_data_store().result.get(); }

// Creates the object on demand, and from then on encode_game_data writes a dung2 section, as it
// goes by whether the pointer is set. The reference dies when reset_game_data or a decode replaces
// the object, so it must not be kept across either.
dung2_t& dung2_object() {
  std::unique_ptr<dung2_t>& d = game_data_store().dung2;
  if (!d) d = std::make_unique<dung2_t>();
  return *d;
}

const section_bytes_t& item_section_bytes(item_section_t& holder) { return holder.bytes(); }
const section_bytes_t& int_set_section_bytes(int_set_section_t& holder) { return holder.bytes(); }
const section_bytes_t& int_map_section_bytes(int_map_section_t& holder) { return holder.bytes(); }
const section_bytes_t& result_section_bytes() { return game_data_store().result.bytes(); }

// Covers only part of the store: status, dungeon, dung2, battle and result keep their contents
// here and are cleared by reset_game_data.
void reset_store() {
  game_data_store_t& s = game_data_store();
  s.ivalue.reset();
  s.fvalue.reset();
  s.svalue.reset();
  s.items.reset();
  s.strage.reset();
  s.delivery.reset();
  s.notimport.reset();
  s.build.reset();
  s.shortcut.reset();
  for (int_map_section_t* m : {&s.bexp, &s.cvalet, &s.vyriki, &s.ryriki}) m->reset();
  for (int_set_section_t* m : {&s.kill, &s.avalet, &s.exist}) m->reset();
  s.dvalet.reset();
  s.pc.reset();
  s.rdrp.reset();
  invalidate_player_cache();
  item_selection().clear();
  clear_stored_seed();
  // The starting values are set last, so that the section resets above cannot wipe them.
  set_integer_value(13, 1);
  set_integer_value(5, 2);
  set_integer_value(14, bt_config_int_or(2, 1));
}

void reset_result() {
  game_data_store().result.reset();
  invalidate_player_cache();
}

// True says only that the root was an object; missing sections do not make it fail. On false the
// previous state is already gone and the reset state stands.
bool decode_game_data(const std::uint8_t* cursor, const std::uint8_t* end) {
  reset_game_data();
  // Covers a null pointer as well as an empty or reversed range, before the parser sees it.
  if (cursor == nullptr || cursor >= end) return false;
  const tdx_value_t root = tdx_parse(cursor, end, false);
  if (!root.is_object()) return false;
  const section_keys_t& k = keys();
  game_data_store_t& s = game_data_store();

  // Without this member the mode set by reset_game_mode stays.
  if (const tdx_value_t::array_t* inf = tdx_array_member(root, k.inf)) decode_inf(*inf);

  // Generic because the holders are of different types; each needs only an assign_bytes that takes
  // a byte range.
  const auto assign = [&](auto& holder, const astring_t& key) {
    const auto [b, e] = tdx_bytes_member(root, key);
    holder.assign_bytes(b, e);
  };
  assign(s.ivalue, k.ivalue);
  assign(s.fvalue, k.fvalue);
  assign(s.svalue, k.svalue);
  assign(s.pc, k.pc);
  assign(s.exist, k.exist);
  assign(s.dvalet, k.dvalet);
  assign(s.avalet, k.avalet);
  assign(s.cvalet, k.cvalet);
  assign(s.vyriki, k.vyriki);
  assign(s.ryriki, k.ryriki);
  assign(s.rdrp, k.rdrp);
  assign(s.items, k.items);
  assign(s.strage, k.strage);
  assign(s.delivery, k.delivery);
  assign(s.notimport, k.notimport);
  assign(s.build, k.build);
  assign(s.shortcut, k.shortcut);
  assign(s.kill, k.kill);
  assign(s.bexp, k.bexp);
  assign(s.status, k.status);
  assign(s.dungeon, k.dungeon);
  if (const tdx_value_t::array_t* d = tdx_array_member(root, k.dung2)) {
    // Reads into a new object. When the member is absent the pointer stays null from the reset,
    // and dung2_object makes an object when one is asked for.
    s.dung2 = std::make_unique<dung2_t>();
    s.dung2->read(*d);
  }
  assign(s.result, k.result);
  const auto [battle_begin, battle_end] = tdx_bytes_member(root, k.battle);
  // The battle's state is kept as raw bytes and not interpreted here. An empty range leaves it
  // cleared by the reset.
  if (battle_begin != battle_end) s.battle.assign(battle_begin, battle_end);
  return true;
}

bool encode_game_data(std::vector<std::uint8_t>& out) {
  const section_keys_t& k = keys();
  game_data_store_t& s = game_data_store();
  tdx_writer_t w = tdx_writer_begin_object();
  encode_inf(w);
  put_bytes(w, k.ivalue, s.ivalue.bytes());
  put_bytes(w, k.fvalue, s.fvalue.bytes());
  put_bytes(w, k.svalue, s.svalue.bytes());
  put_bytes(w, k.pc, s.pc.bytes());
  put_bytes(w, k.exist, s.exist.bytes());
  // dvalet, rdrp, build, status and dungeon offer their bytes as a plain field; the other holders
  // are asked through bytes().
  put_bytes(w, k.dvalet, s.dvalet.bytes);
  put_bytes(w, k.avalet, s.avalet.bytes());
  put_bytes(w, k.cvalet, s.cvalet.bytes());
  put_bytes(w, k.vyriki, s.vyriki.bytes());
  put_bytes(w, k.ryriki, s.ryriki.bytes());
  put_bytes(w, k.rdrp, s.rdrp.bytes);
  put_bytes(w, k.items, s.items.bytes());
  put_bytes(w, k.strage, s.strage.bytes());
  put_bytes(w, k.delivery, s.delivery.bytes());
  put_bytes(w, k.notimport, s.notimport.bytes());
  put_bytes(w, k.build, s.build.bytes);
  put_bytes(w, k.shortcut, s.shortcut.bytes());
  put_bytes(w, k.kill, s.kill.bytes());
  put_bytes(w, k.bexp, s.bexp.bytes());
  // Status and dungeon are left out of the blob when empty, unlike the sections above, whose keys
  // are written regardless.
  if (!s.status.bytes.empty()) put_bytes(w, k.status, s.status.bytes);
  if (!s.dungeon.bytes.empty()) put_bytes(w, k.dungeon, s.dungeon.bytes);
  if (s.dung2) {
    w.key("dung2");
    s.dung2->write(w);
  }
  put_bytes(w, k.result, s.result.bytes());
  // The battle section comes from the registered writer and not from the bytes decoded into
  // s.battle. With no writer set, or when it returns false, the blob has no battle section.
  if (const battle_state_writer_t& writer = battle_state_writer()) {
    // Built as a separate object and embedded as one binary value, so a writer that gives up
    // halfway leaves nothing in the outer object.
    tdx_writer_t state = tdx_writer_begin_object();
    if (writer(state)) {
      section_bytes_t bytes;
      state.finish(bytes);
      put_bytes(w, k.battle, bytes);
    }
  }
  w.finish_append(out);
  return true;
}

}  // namespace tobiro::data
