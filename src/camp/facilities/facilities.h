// The facilities: what kind of camp is open. A facility says which command
// rows the command menu shows, whether the scenario or the battle keeps
// running behind the camp, and what the camp reports to the script in
// "Result" when it ends (its destructor).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camp/facilitator.h"
#include "camp/io.h"
#include "camp/menus/shop_goods.h"
#include "camp/row_colours.h"
#include "runtime/draw.h"

namespace menu2 {
class CVirtual;
}

namespace tobiro::camp {

class system_t;

class command_facilitator_t : public facilitator_t {
 public:
  using add_fn = std::function<void(std::int32_t text_id, bool enabled, std::uint32_t colour)>;
  using facilitator_t::facilitator_t;

  // Every command facility shows the status panel.
  std::shared_ptr<status_viewer_t> make_status_viewer(system_t& system) override;
  // Opens the command menu; "se003" when it could not be made.
  void start(system_t& system) override;
  // Calls `add` once per command row, in row order.
  virtual void list_commands(io_t& io, bool several_players, const add_fn& add) = 0;
  virtual const io_t::front_objects_t* front_objects() { return nullptr; }
  virtual void clear_front_objects() {}
};

// The base camp.
class camp_t : public std::enable_shared_from_this<camp_t>, public draw::node_t, public command_facilitator_t {
 public:
  explicit camp_t(bool from_battle);
  ~camp_t() override;

  // Outside a battle the camp first blurs the whole screen behind its menus.
  void start(system_t& system) override;
  // The base camp's commands explain themselves by their captions.
  bool command_balloon() override { return false; }
  std::shared_ptr<money_viewer_t> make_money_viewer(system_t& system) override;
  void draw(const draw::draw_state_t& state) override;
  void list_commands(io_t& io, bool several_players, const add_fn& add) override;
  const io_t::front_objects_t* front_objects() override { return &front; }
  void clear_front_objects() override { front = {}; }

  bool blur_drawn = false;
  std::shared_ptr<menu2::CVirtual> blur;
  // What the script does next: 0 nothing, 1 save, 2 load, 3 the option menu's.
  std::int32_t result = 0;
  io_t::front_objects_t front;
};

class shop_t : public command_facilitator_t {
 public:
  // Goods mode 0 sells from the shop table, 2 (and 1) from the exchange table.
  shop_t(std::int32_t goods_mode_, const std::vector<std::int32_t>& goods_ids);
  ~shop_t() override;
  std::shared_ptr<money_viewer_t> make_money_viewer(system_t& system) override;
  void list_commands(io_t& io, bool several_players, const add_fn& add) override;

  std::int32_t currency;
  std::int32_t goods_mode;
  bool sold = false;    // the party bought goods
  bool bought = false;  // the party sold items
  shop_goods_t goods;
};

class refinery_t : public command_facilitator_t {
 public:
  refinery_t() : command_facilitator_t(true, false) {}
  ~refinery_t() override;
  std::shared_ptr<money_viewer_t> make_money_viewer(system_t& system) override;
  void list_commands(io_t& io, bool several_players, const add_fn& add) override;

  std::int32_t currency = 0;
  bool refined = false;
};

class storage_t : public command_facilitator_t {
 public:
  storage_t() : command_facilitator_t(true, false) {}
  std::shared_ptr<money_viewer_t> make_money_viewer(system_t& system) override;
  void list_commands(io_t& io, bool several_players, const add_fn& add) override;
};

class delivery_t : public command_facilitator_t {
 public:
  delivery_t() : command_facilitator_t(true, false) {}
  std::shared_ptr<money_viewer_t> make_money_viewer(system_t& system) override;
  void list_commands(io_t& io, bool several_players, const add_fn& add) override;
};

class barn_t : public command_facilitator_t {
 public:
  explicit barn_t(std::optional<std::u16string> name) : command_facilitator_t(true, false), bg_name(std::move(name)) {}
  std::shared_ptr<money_viewer_t> make_money_viewer(system_t& system) override;
  void list_commands(io_t& io, bool several_players, const add_fn& add) override;

  std::optional<std::u16string> bg_name;
};

// One shortcut of the battle's shortcut list.
class shortcut_t : public facilitator_t {
 public:
  explicit shortcut_t(std::int32_t number_) : facilitator_t(false, false), number(number_) {}
  void start(system_t& system) override;

  std::int32_t number;
};

std::shared_ptr<camp_t> make_camp_t(bool from_battle);

}  // namespace tobiro::camp
