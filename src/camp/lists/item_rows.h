// The common rows of the camp lists: a plain line of text, the row of one
// item, and the row of an item that knows the stored list and the place it
// was taken from.
#pragma once

#include "game_data/store/game_data_store.h"
#include "camp/lists/itemlike.h"

namespace tobiro::camp {

// A display line the cursor passes over.
class itemlike_example_data_t : public itemlike_data_t {
 public:
  itemlike_example_data_t(std::int32_t tag_, std::u16string label_) : tag(tag_), text(std::move(label_)) {}

  std::pair<std::uint32_t, std::uint32_t> key() const override { return {0, 0}; }
  std::u16string label() const override { return text; }
  maybe_text_t value_text() const override { return std::nullopt; }
  bool enabled() const override { return false; }
  bool inset() const override { return true; }
  void item_parts(parts_t&, std::int32_t) const override {}
  void balloon_parts(parts_t&) const override {}
  std::int32_t on_select(itemlike_menu_t&, menu2::CMenu2Item&, const inputter::state_t&, bool) const override
  {
    return 0;
  }
  std::unique_ptr<itemlike_data_t> clone() const override { return std::make_unique<itemlike_example_data_t>(*this); }

  std::int32_t tag;
  std::u16string text;
};

// The row of one item: its icon and list name, its count, and what the
// status and balloon viewers show for it.
class item_data_t : public itemlike_data_t {
 public:
  // Where a row's item is stored.
  class holding_t {
   public:
    holding_t(data::item_section_t* list_, std::int32_t index_) : list(list_), index(index_) {}
    virtual ~holding_t() = default;
    data::item_section_t* list;
    std::int32_t index;
  };

  item_data_t(system_t& system_, const data::item_t& item_) : system(&system_), item(item_) {}

  // (id, level) of an individual item, (id, 0) of a stack.
  std::pair<std::uint32_t, std::uint32_t> key() const override;
  std::u16string label() const override;
  // "x<count>" of a stack of more than one, or of any stack of a kind that
  // stacks.
  maybe_text_t value_text() const override;
  // An identified good or piece of equipment may go on a number key.
  bool registrable() const override;
  // Mode 1 shows the members wearing the item, 2 the owner without it, 3 the
  // one or the other as the owner sees it, a negative mode the item that
  // many levels stronger.
  void item_parts(parts_t& parts, std::int32_t mode) const override;
  // The same for one member only (0: both).
  void member_parts(parts_t& parts, std::int32_t mode, std::int32_t member) const;

  system_t* system;
  data::item_t item;
};

class packed_items_item_data_t : public item_data_t, public item_data_t::holding_t {
 public:
  packed_items_item_data_t(system_t& system_, const data::item_t& item_, data::item_section_t* list_,
                           std::int32_t index_)
      : item_data_t(system_, item_), item_data_t::holding_t(list_, index_)
  {
  }
};

class belongings_item_data_t : public packed_items_item_data_t {
 public:
  using packed_items_item_data_t::packed_items_item_data_t;
};

}  // namespace tobiro::camp
