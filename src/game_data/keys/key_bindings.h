// The player's command bindings: one table for the process, loaded from
// the key-configuration file in the user folder or built from defaults,
// saved back by the camp's key configuration. Group A holds commands 1 to
// 6, group B commands 6 to 15 and the number slots 100 to 109; a code may
// be shared by one command of each group. Ids 50 to 57 name the bytes of
// the two direction words (left, up, right, down each).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "game_data/keys/key_binding.h"
#include "foundation/string_t.h"

class tdx_value_t;

namespace tobiro::battle {

struct key_check_result_t {
  int status = -1;  // -1 no key, 0 refused, 1 accepted
  std::vector<int> conflicts;
};

struct key_bindings_t {
  key_binding_t bind1{1};
  key_binding_t bind2{2};
  std::uint32_t dir_keys1 = 0;
  std::uint32_t dir_keys2 = 0;
  key_binding_t bind3{3};
  key_binding_t bind4{4};
  key_binding_t bind5{5};
  key_binding_t bind6a{6};
  key_binding_t bind6b{6};
  key_binding_t bind7{7};
  std::pair<key_binding_t, key_binding_t> pair8{key_binding_t{8}, key_binding_t{9}};
  std::pair<key_binding_t, key_binding_t> pair10{key_binding_t{10}, key_binding_t{11}};
  key_binding_t bind12{12};
  key_binding_t bind13{13};
  key_binding_t bind14{14};
  key_binding_t bind15{15};
  std::array<key_binding_t, 10> number_slots{
      key_binding_t{100}, key_binding_t{101}, key_binding_t{102}, key_binding_t{103}, key_binding_t{104},
      key_binding_t{105}, key_binding_t{106}, key_binding_t{107}, key_binding_t{108}, key_binding_t{109}};

  static constexpr std::size_t group_a_size = 6;
  static constexpr std::size_t group_b_size = 20;
  // Every binding in table order: group A, then group B.
  std::array<key_binding_t*, group_a_size + group_b_size> bindings();
  std::array<const key_binding_t*, group_a_size + group_b_size> bindings() const;

  static key_bindings_t make_defaults();
  // Fills the table from the file (true) or with the defaults (false).
  bool load();
  // Fills the table from a parsed configuration document; false, with the
  // table unchanged, when the document does not have the file's shape.
  bool read_document(const tdx_value_t& root);
  bool save() const;
  void rebuild_overlaps();

  key_check_result_t check_key(int id, int key) const;
  // The ids of the bindings that would clash with the code on the device;
  // true when there are none.
  bool conflicts(std::vector<int>& out, int device, int id, std::uint16_t code) const;

  // Write every entry of the action (ids 50 to 57: their byte of the
  // direction words) and renew the overlap records; false when the action
  // has no such binding. A pad button of -1 unbinds.
  bool set_keyboard_key(int id, int key);
  bool set_pad_button(int id, int button);
  bool has_keyboard_key(int id) const;
  bool has_pad_button(int id) const;
  // One device's side of every action from a default table; the other
  // side stays.
  void restore_keyboard_defaults(const key_bindings_t& defaults);
  void restore_pad_defaults(const key_bindings_t& defaults);

  using filter_t = std::function<bool(unsigned)>;
  basic_string_t<char16_t> key_text(int device, int id, const filter_t& filter) const;
  basic_string_t<char16_t> key_text(int device, int id) const;

  void consume_all(bool enabled);
};

// The process's table, loaded on first use.
key_bindings_t& key_bindings();

}  // namespace tobiro::battle
