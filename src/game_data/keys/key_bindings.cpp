/*
 * Holds the table of command bindings and edits, checks and names their codes. bindings() lists
 * the 26 entries in one fixed order, group A first, and the other methods walk that list. A method
 * that changes a code ends with rebuild_overlaps(), because the overlap records are derived from
 * the codes and would otherwise describe the old ones. Direction keys stand apart, packed one byte
 * each into two words under ids 50 to 57.
 */
#include "game_data/keys/key_bindings.h"

#include <algorithm>
#include <string>

#include "backends/input/di_application.h"
#include "game_data/text/key_name_text.h"

namespace tobiro::battle {
namespace {

// Keys that can never be bound: system, lock, IME, function, media and
// launch keys and the mouse buttons.
constexpr std::uint8_t kUnassignableKeys[] = {0x01, 0x02, 0x04, 0x05, 0x06, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18,
                                              0x19, 0x1A, 0x1B, 0x1E, 0x1F, 0x2C, 0x5B, 0x5C, 0x5D, 0x5F, 0x70, 0x71,
                                              0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D,
                                              0x7E, 0x90, 0x91, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC,
                                              0xAD, 0xAE, 0xAF, 0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7};

// word(0x20, 2) is 0x0320. Button -1 leaves the pad byte 0, which means unbound.
std::uint32_t word(int key, int pad_button) { return std::uint32_t(key) | (std::uint32_t(pad_button + 1) << 8); }

bool unassignable(int key)
{
  // A binary search needs the key list in ascending order; a key added out of place could be
  // missed.
  return std::binary_search(std::begin(kUnassignableKeys), std::end(kUnassignableKeys), key);
}

bool is_number_slot(int id) { return id >= 100 && id <= 109; }

bool is_direction(int id) { return id >= 50 && id <= 57; }

// Where a display id's byte sits in its direction word.
unsigned direction_shift(int id) { return 8u * unsigned((id - 50) % 4); }

void copy_byte(std::uint32_t& to, std::uint32_t from, std::uint32_t mask) { to = (to & ~mask) | (from & mask); }

}  // namespace

std::array<key_binding_t*, key_bindings_t::group_a_size + key_bindings_t::group_b_size> key_bindings_t::bindings()
{
  // The order carries meaning: an index below group_a_size means group A, and the restore methods
  // match two tables index by index.
  return {&bind1,           &bind2,           &bind3,           &bind4,           &bind5,           &bind6a,
          &bind6b,          &bind7,           &pair8.first,     &pair8.second,    &pair10.first,    &pair10.second,
          &bind12,          &bind13,          &bind14,          &bind15,          &number_slots[0], &number_slots[1],
          &number_slots[2], &number_slots[3], &number_slots[4], &number_slots[5], &number_slots[6], &number_slots[7],
          &number_slots[8], &number_slots[9]};
}

std::array<const key_binding_t*, key_bindings_t::group_a_size + key_bindings_t::group_b_size> key_bindings_t::bindings()
    const
{
  std::array<const key_binding_t*, group_a_size + group_b_size> out{};
  // The cast is only there to reuse the one list; the other overload just collects addresses, and
  // they leave here as const pointers.
  const auto all = const_cast<key_bindings_t*>(this)->bindings();
  std::copy(all.begin(), all.end(), out.begin());
  return out;
}

key_bindings_t key_bindings_t::make_defaults()
{
  constexpr int none = -1;
  key_bindings_t t;
  t.bind1.code = word(0xA2, 1);
  t.bind2.code = word(0x0D, 0);
  // The lowest byte belongs to id 50, so ids 50 to 53 get 0x25, 0x26, 0x27 and 0x28.
  t.dir_keys1 = 0x28272625;
  t.bind3.code = word(0x20, 2);
  t.bind5.code = word(0xA0, 4);
  t.bind6a.code = word(0x09, 3);
  t.bind6b.code = word(0x09, 3);
  t.bind7.code = word(0x20, 2);
  t.pair8.first.code = word(0x24, none);
  t.pair8.second.code = word(0x23, 5);
  t.pair10.first.code = word(0x21, 6);
  t.pair10.second.code = word(0x22, none);
  t.bind12.code = word(0x2D, none);
  t.bind13.code = word(0x2E, none);
  t.bind15.code = word(0x5A, 7);
  // Slots 0 to 8 get the digits 1 to 9 and the last slot gets 0, as on the keyboard's number row.
  for (std::size_t i = 0; i < t.number_slots.size(); ++i)
    t.number_slots[i].code = word(i < 9 ? int('1' + i) : int('0'), none);
  t.rebuild_overlaps();
  return t;
}

void key_bindings_t::rebuild_overlaps()
{
  auto all = bindings();
  for (key_binding_t* b : all) {
    // Old records go first, or a second rebuild would add duplicates. Their states go with them,
    // so a key held across a rebuild starts again from idle.
    b->key_overlaps.clear();
    b->pad_overlaps.clear();
  }
  for (std::size_t a = 0; a < group_a_size; ++a) {
    for (const int device : {kKeyboardDevice, kPadDevice}) {
      const std::uint16_t c = all[a]->code_on(device);
      // Code 0 means unbound; without this test, unbound commands would be paired with each other.
      if (c == 0) continue;
      for (std::size_t b = group_a_size; b < all.size(); ++b) {
        // A command with bindings in both groups does not compete with itself.
        if (all[b]->id == all[a]->id || all[b]->code_on(device) != c) continue;
        auto record = std::make_shared<overlap_t>(overlap_t{c, overlap_t::idle});
        // Both sides get the same record, not a copy, since the shared state is what lets one
        // command block the other.
        all[a]->overlaps(device).push_back(record);
        all[b]->overlaps(device).push_back(std::move(record));
      }
    }
  }
}

bool key_bindings_t::conflicts(std::vector<int>& out, int device, int id, std::uint16_t code) const
{
  const auto all = bindings();
  std::size_t first = 0, last = all.size();
  // Ids 1 to 5 are compared with group A, ids 7 to 15 and the number slots with group B, id 6 with
  // nothing, and other ids with both. A code used in the other group is no conflict for the first
  // two, because overlap records settle such sharing.
  if (id >= 1 && id <= 5)
    last = group_a_size;
  else if ((id >= 7 && id <= 15) || is_number_slot(id))
    first = group_a_size;
  else if (id == 6)
    last = first;
  for (std::size_t i = first; i < last; ++i)
    if (all[i]->code_on(device) == code) out.push_back(all[i]->id);
  // Sorting comes first because unique() drops only neighbouring duplicates, and several bindings
  // can carry one id.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  out.erase(std::remove(out.begin(), out.end(), id), out.end());
  // The list is not cleared on entry, so ids the caller put in beforehand count as conflicts too.
  return out.empty();
}

key_check_result_t key_bindings_t::check_key(int id, int key) const
{
  key_check_result_t result;
  if (key == 0) return result;
  // From here on 0 means refused, and only the last step raises it to 1. An accepted key can still
  // come with a list of conflicts.
  result.status = 0;
  if (unassignable(key)) return result;
  // Joining the two words makes byte i belong to id 50 + i. With the default first word, key 0x27
  // matches at i = 2 and reports id 52.
  const std::uint64_t directions = std::uint64_t(dir_keys1) | (std::uint64_t(dir_keys2) << 32);
  for (int i = 0; i < 8; ++i)
    if (int((directions >> (8 * i)) & 0xFFu) == key) result.conflicts.push_back(50 + i);
  if (is_number_slot(id) && (key == 0x08 || key == 0x1B || key == 0x20)) {
    // A refused key reports no conflicts, so directions found above are dropped.
    result.conflicts.clear();
    return result;
  }
  // This call also removes the id itself, so giving a direction the key it already has reports no
  // clash with itself.
  conflicts(result.conflicts, kKeyboardDevice, id, std::uint16_t(key));
  result.status = 1;
  return result;
}

bool key_bindings_t::set_keyboard_key(int id, int key)
{
  if (is_direction(id)) {
    const unsigned shift = direction_shift(id);
    std::uint32_t& w = id < 54 ? dir_keys1 : dir_keys2;
    // Starting from an empty word leaves just the key byte after modifiers are folded, ready to be
    // shifted into place. Id 55 goes to bits 8 to 15 of the second word.
    std::uint32_t stored = 0;
    set_key_code(stored, key);
    w = (w & ~(0xFFu << shift)) | (stored << shift);
    rebuild_overlaps();
    return true;
  }
  // The search goes on after a match because one id can have several bindings, and all of them
  // must get the same key.
  bool found = false;
  for (key_binding_t* b : bindings())
    if (b->id == id) {
      set_key_code(b->code, key);
      found = true;
    }
  if (found) rebuild_overlaps();
  return found;
}

bool key_bindings_t::set_pad_button(int id, int button)
{
  if (is_number_slot(id)) return false;
  bool found = false;
  for (key_binding_t* b : bindings())
    if (b->id == id) {
      // Stored as button plus one in the second byte, so button 4 is kept as 5 and button -1
      // unbinds. The key byte is untouched.
      b->code = (b->code & ~0xFF00u) | ((std::uint32_t(button + 1) & 0xFFu) << 8);
      found = true;
    }
  if (found) rebuild_overlaps();
  return found;
}

bool key_bindings_t::has_keyboard_key(int id) const
{
  if (is_direction(id)) return (((id < 54 ? dir_keys1 : dir_keys2) >> direction_shift(id)) & 0xFFu) != 0;
  for (const key_binding_t* b : bindings())
    if (b->id == id && b->code_on(kKeyboardDevice) != 0) return true;
  return false;
}

bool key_bindings_t::has_pad_button(int id) const
{
  // Number slots are keyboard only, matching set_pad_button(), which refuses them.
  if (is_number_slot(id)) return false;
  for (const key_binding_t* b : bindings())
    if (b->id == id && b->code_on(kPadDevice) != 0) return true;
  return false;
}

void key_bindings_t::restore_keyboard_defaults(const key_bindings_t& defaults)
{
  dir_keys1 = defaults.dir_keys1;
  dir_keys2 = defaults.dir_keys2;
  const auto from = defaults.bindings();
  const auto to = bindings();
  // Copies just the key byte, so pad buttons the player has chosen survive a keyboard reset.
  for (std::size_t i = 0; i < to.size(); ++i) copy_byte(to[i]->code, from[i]->code, 0xFFu);
  rebuild_overlaps();
}

void key_bindings_t::restore_pad_defaults(const key_bindings_t& defaults)
{
  const auto from = defaults.bindings();
  const auto to = bindings();
  // The counterpart for the pad byte; the direction words hold keys only and are left alone.
  for (std::size_t i = 0; i < to.size(); ++i) copy_byte(to[i]->code, from[i]->code, 0xFF00u);
  rebuild_overlaps();
}

basic_string_t<char16_t> key_bindings_t::key_text(int device, int id, const filter_t& filter) const
{
  if (id == 0) return {};
  if (device == kKeyboardDevice && is_direction(id)) {
    const std::uint32_t w = id < 54 ? dir_keys1 : dir_keys2;
    return key_name_text(int((w >> direction_shift(id)) & 0xFFu));
  }
  if (device != kKeyboardDevice && device != kPadDevice) return {};
  std::u16string text;
  std::vector<std::u16string> seen;
  for (const key_binding_t* b : bindings()) {
    // The filter is asked once per matching binding, each time with 0, and a false answer leaves
    // that binding out of the text.
    if (b->id != id || !filter(0)) continue;
    std::u16string name = device == kKeyboardDevice
                              ? std::u16string(key_name_text(b->code_on(device)).view())
                              : DIApplication::GetPadButtonName(std::int16_t(b->code_on(device)) - 1, 0);
    // Bindings of one id often share a key, so a name is listed once. Two different names come out
    // as "A / B".
    if (name.empty() || std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
    text += text.empty() ? name : u" / " + name;
    seen.push_back(std::move(name));
  }
  return basic_string_t<char16_t>(std::u16string_view(text));
}

basic_string_t<char16_t> key_bindings_t::key_text(int device, int id) const
{
  return key_text(device, id, [](unsigned) { return true; });
}

void key_bindings_t::consume_all(bool enabled)
{
  const input_mods_t mods = input_mods_t::from(enabled);
  // A record shared by two bindings is visited twice; the second visit leaves it as the first one
  // did.
  for (key_binding_t* b : bindings()) b->consume_all(mods);
}

key_bindings_t& key_bindings()
{
  // The lambda runs on the first call only, so the table is loaded before anyone sees it, and
  // later calls return the same object with the changes made since.
  static key_bindings_t table = [] {
    key_bindings_t t;
    t.load();
    return t;
  }();
  return table;
}

}  // namespace tobiro::battle
