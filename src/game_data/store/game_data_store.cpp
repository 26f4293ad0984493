/*
 * Hands out references into a single store, so other code reaches the saved sections through plain
 * functions and not through the holders' own interface. Holders stored by value are used directly,
 * while the status, dungeon and dung2 objects come into being at their first access. Resetting the
 * store deletes those objects, so a reference to one of them must not be kept across a reset or a
 * load.
 */
#include "game_data/store/game_data_store.h"

#include "game_data/store/store_hooks.h"
#include "foundation/logstream.h"

namespace tobiro::data {

// The message carries this source line through __LINE__, so edits above it change the logged
// number.
void log_unreadable_section(const char* key)
{
  auto& log = LOG::logstream_instance();
  log << u"battle\\gameData(" << __LINE__ << u"): warning: section " << key
      << u" is unreadable; its reset value is used" << LOG::endl;
}

game_data_store_t& game_data_store()
{
  // Constructed on the first call, which lets other static initializers use the store whatever the
  // order of translation units.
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

valet_map_t& valet_section_get() { return game_data_store().dvalet.get(); }
valet_map_t& valet_section_for_change() { return game_data_store().dvalet.for_change(); }
inactive_valet_map_t& record_section_get() { return game_data_store().build.get(); }
streak_streams_t& rdrp_section_get() { return game_data_store().rdrp.get(); }

namespace {

template <class Section>
Section& section_object(std::unique_ptr<Section>& object, const char* key)
{
  // A load may already have put an object here with its bytes; making a new one would lose them.
  if (!object) {
    object = std::make_unique<Section>();
    object->name(key);
  }
  return *object;
}

}  // namespace

status_section_t& status_object() { return section_object(game_data_store().status, "status"); }
dungeon_section_t& dungeon_object() { return section_object(game_data_store().dungeon, "dungeon"); }
// Even a read creates the object, and a save writes the section once its object exists.
status_t& status_section_get() { return status_object().get(); }
status_t& status_section_for_change() { return status_object().for_change(); }
dungeon_t& dungeon_section_get() { return dungeon_object().get(); }
dungeon_t& dungeon_section_for_change() { return dungeon_object().for_change(); }

dung2_t& dung2_object()
{
  std::unique_ptr<dung2_t>& d = game_data_store().dung2;
  // The loader fills this type from an array, not from section bytes, so it gets no name as
  // section_object would give.
  if (!d) d = std::make_unique<dung2_t>();
  return *d;
}

const section_bytes_t& item_section_bytes(item_section_t& holder) { return holder.bytes(); }
const section_bytes_t& int_set_section_bytes(int_set_section_t& holder) { return holder.bytes(); }
const section_bytes_t& int_map_section_bytes(int_map_section_t& holder) { return holder.bytes(); }
const section_bytes_t& result_section_bytes() { return game_data_store().result.bytes(); }

}  // namespace tobiro::data
