#include "game_data/store/game_data_blob.h"

#include <cstring>

#include "foundation/logstream.h"
#include "game_data/bt_config.h"
#include "game_data/game_mode.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/stored_sections.h"
#include "game_data/store/item_selection.h"
#include "game_data/store/player_passives.h"
#include "game_data/store/running_battle.h"
#include "game_data/store/saved_battle_check.h"
#include "game_data/store/store_tdx.h"
#include "game_data/store/value_tables.h"

namespace tobiro::data {

namespace {

void put_bytes(tdx_writer_t& w, const char* key, const section_bytes_t& bytes)
{
  w.key(key);
  w.binary(bytes.data(), bytes.data() + bytes.size());
}

// How each kind of stored section is reset, read from a loaded blob and
// written into a save.

template <class Codec>
void reset_section(lazy_section_t<Codec>& holder)
{
  holder.reset();
}
template <class Object>
void reset_section(std::unique_ptr<Object>& object)
{
  object.reset();
}

// A byte-string member is assigned as it stands, an absent one as empty
// bytes.
template <class Holder>
void read_section(const tdx_value_t& root, const char* key, Holder& holder)
{
  const auto [begin, end] = tdx_bytes_member(root, astring_t{key});
  holder.assign_bytes(begin, end);
}
// A section object is made only when the blob holds bytes for it.
template <class Section>
void read_section(const tdx_value_t& root, const char* key, std::unique_ptr<Section>& object)
{
  const auto [begin, end] = tdx_bytes_member(root, astring_t{key});
  if (begin == end) return;
  object = std::make_unique<Section>();
  object->name(key);
  object->assign_bytes(begin, end);
}
void read_section(const tdx_value_t& root, const char* key, std::unique_ptr<dung2_t>& object)
{
  const tdx_value_t::array_t* elements = tdx_array_member(root, astring_t{key});
  if (elements == nullptr) return;
  object = std::make_unique<dung2_t>();
  object->read(*elements);
}

template <class Codec>
void write_section(tdx_writer_t& w, const char* key, lazy_section_t<Codec>& holder)
{
  put_bytes(w, key, holder.bytes());
}
template <class Section>
void write_section(tdx_writer_t& w, const char* key, std::unique_ptr<Section>& object)
{
  if (object) write_section(w, key, *object);
}
void write_section(tdx_writer_t& w, const char* key, std::unique_ptr<dung2_t>& object)
{
  if (!object) return;
  w.key(key);
  object->write(w);
}

// The bytes a section's member takes at most: its key, a tag, a four-byte
// length and its saved bytes (brought up to date here, as writing would).
constexpr std::size_t member_overhead = 16;
template <class Codec>
std::size_t member_size(const char* key, lazy_section_t<Codec>& holder)
{
  return std::strlen(key) + member_overhead + holder.bytes().size();
}
template <class Section>
std::size_t member_size(const char* key, std::unique_ptr<Section>& object)
{
  return object ? member_size(key, *object) : 0;
}
// The second floor's record is written field by field: the buffer grows
// for it as it is written.
std::size_t member_size(const char*, std::unique_ptr<dung2_t>&) { return 0; }

void decode_inf(const tdx_value_t::array_t& e)
{
  const bool active = tdx_get_bool_or(tdx_element(e, 0), false);
  const std::int32_t value = tdx_get_int_or(tdx_element(e, 1), 0);
  const std::int32_t level = tdx_get_int_or(tdx_element(e, 2), active ? 1 : 0);
  const std::int32_t kind = tdx_get_int_or(tdx_element(e, 3), 0);
  const bool flag = tdx_get_bool_or(tdx_element(e, 4), false);
  set_game_mode(kind, level, value, flag ? 1 : 0);
}

void encode_inf(tdx_writer_t& w)
{
  const game_mode_t& mode = game_mode();
  w.key("inf");
  tdx_writer_t a = tdx_writer_child_array(w);
  tdx_writer_put_bool(a, mode.dungeon_level > 0);
  tdx_writer_put_int(a, mode.mode_value);
  tdx_writer_put_int(a, mode.dungeon_level);
  tdx_writer_put_int(a, mode.dungeon_kind);
  tdx_writer_put_bool(a, mode.mode_flag != 0);
  tdx_writer_end(a);
}

}  // namespace

void reset_store()
{
  for_each_stored_section(game_data_store(), [](const char*, auto& section) { reset_section(section); });
  invalidate_player_cache();
  item_selection().clear();
  clear_per_id_streams();
  clear_stored_seed();
  set_integer_value(party_count_entry, 1);
  set_integer_value(radar_mode_entry, 2);
  set_integer_value(mp_limit_entry, bt_config_int_or(config_new_game_mp_limit, 1));
}

void reset_result()
{
  game_data_store().result.reset();
  invalidate_player_cache();
}

bool decode_game_data(const std::uint8_t* cursor, const std::uint8_t* end)
{
  reset_all();
  if (cursor == nullptr || cursor >= end) return false;
  const tdx_value_t root = tdx_parse(cursor, end, false);
  if (!root.is_object()) return false;
  if (const tdx_value_t::array_t* inf = tdx_array_member(root, astring_t{"inf"})) decode_inf(*inf);
  for_each_stored_section(game_data_store(), [&](const char* key, auto& section) { read_section(root, key, section); });
  const tdx_value_t* battle = tdx_object_member(root, astring_t{"battle"});
  if (battle == nullptr) return true;
  // A battle that cannot resume fails the whole load: half a game would
  // come back without the battle it was saved in. A member that is there
  // but holds no readable bytes (cut, longer than the block, empty) is such
  // a battle too: a save without a battle has no member at all.
  const auto [battle_begin, battle_end] = battle->binary_range();
  if (battle_begin == battle_end) {
    LOG::logstream_instance() << u"saved battle: its bytes are cut short or missing; it does not resume" << LOG::endl;
    reset_all();
    return false;
  }
  if (!saved_battle_check()->resumable(battle_begin, battle_end)) {
    reset_all();
    return false;
  }
  game_data_store().battle.assign(battle_begin, battle_end);
  return true;
}

bool encode_game_data(std::vector<std::uint8_t>& out)
{
  // The saved bytes of the sections are most of the blob: with room made
  // for all of them first, each is copied once.
  std::size_t blob_size = 64;
  for_each_stored_section(game_data_store(),
                          [&](const char* key, auto& section) { blob_size += member_size(key, section); });
  tdx_writer_t w = tdx_writer_begin_object();
  w.reserve(blob_size);
  encode_inf(w);
  for_each_stored_section(game_data_store(), [&](const char* key, auto& section) { write_section(w, key, section); });
  if (running_battle()->running()) {
    tdx_writer_t state = tdx_writer_begin_object();
    if (running_battle()->write_state(state)) {
      section_bytes_t bytes;
      state.finish(bytes);
      put_bytes(w, "battle", bytes);
    }
  }
  w.finish_append(out);
  return true;
}

}  // namespace tobiro::data
