// The small menu a number key opens on a list row: it puts the row's object
// on that number for member 10, member 20 or both, or takes it off again,
// with each member's shortcuts shown beside it. Another number key moves it
// to that number.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "camp/camp_node.h"
#include "camp/lists/shortcut_registration.h"

namespace tobiro::camp {

class shortcut_viewer_t;

// What the opener keeps alive for as long as a registration is open (the
// list row being registered); a switch to another number hands it on.
using held_t = std::vector<std::shared_ptr<const void>>;

class register_shortcut_menu_t : public menu_node_t {
 public:
  register_shortcut_menu_t(const std::shared_ptr<register_shortcut_menu_t>& self, system_t& system,
                           const lineage_t& parent_lineage, std::int32_t number_index, data::shortcut_key_t key,
                           held_t held);
  ~register_shortcut_menu_t() override;

  void build() override;
  void on_decide(menu2::CMenu2Item* item, const any::CAny& payload) override;
  void describe(menu2::CMenu2Item* item, std::vector<std::shared_ptr<void>>& parts) override;
  void input(const inputter::state_t& state) override;

  const shortcut_registration_t& registration() const { return registration_; }
  // Member 10's, then member 20's.
  const std::array<std::shared_ptr<shortcut_viewer_t>, 2>& viewers() const { return viewers_; }
  const held_t& held() const { return held_; }

 private:
  shortcut_registration_t registration_;
  held_t held_;
  std::array<std::shared_ptr<shortcut_viewer_t>, 2> viewers_;
};

// Opens the registration of `key` on the number of `number_index` (0 to 9)
// below the nodes of `parent_lineage`, keeping `held` while it is open;
// false when no menu could be made.
bool open_shortcut_registration(system_t& system, const node_t::lineage_t& parent_lineage, std::int32_t number_index,
                                data::shortcut_key_t key, held_t held);

}  // namespace tobiro::camp
