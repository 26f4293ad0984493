// The lists of the valets that the youkon, youriki and build-up menus share:
// one row per valet of the roster in display order, with its name, a value
// on the right and its sheet in the help balloon.
#pragma once

#include <memory>

#include "camp/lists/itemlike.h"

namespace tobiro::camp {

class balloon_viewer_t;

class valetslike_menu_t {
 public:
  class plugin_t : public itemlike_plugin_t {
   public:
    using itemlike_plugin_t::itemlike_plugin_t;
  };

  class data_t : public itemlike_data_t {
   public:
    // Kind 1 build-up, 2 youkon, 3 youriki: which block of the sheet is
    // underlined.
    data_t(system_t& system_, std::int32_t valet_, std::int32_t kind_)
        : system(&system_), id(valet_), valet_id(valet_), kind(kind_)
    {
    }
    // What the viewers show for the row; with a viewer, the valet's sheet.
    virtual void status_parts(parts_t& parts, balloon_viewer_t* viewer) const = 0;

    system_t* system;
    mutable parts_t parts;
    std::int32_t id;
    std::int32_t valet_id;
    std::int32_t kind;
  };
};

class base_valets_menu_t {
 public:
  class plugin_t : public valetslike_menu_t::plugin_t {
   public:
    using valetslike_menu_t::plugin_t::plugin_t;
    void on_attach(position_t& position) override;
    std::int32_t empty_text_id() override;
    void build_rows(widget::menu::menu_t& menu, itemlike_menu_t& host) override;
    virtual std::unique_ptr<itemlike_data_t> make_valet_row(std::int32_t valet) = 0;
  };

  class data_t : public valetslike_menu_t::data_t {
   public:
    using valetslike_menu_t::data_t::data_t;
    std::pair<std::uint32_t, std::uint32_t> key() const override;
    std::u16string label() const override;
    // The valet's level; empty for a valet the roster does not hold.
    maybe_text_t value_text() const override;
    void item_parts(parts_t& parts, std::int32_t mode) const override;
    void balloon_parts(parts_t& parts) const override;
    void status_parts(parts_t& parts, balloon_viewer_t* viewer) const override;
  };
};

}  // namespace tobiro::camp
