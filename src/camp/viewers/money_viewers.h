// The money and youkon shown in the caption strip. Static viewers show one
// line fixed when they are made; dynamic viewers show three rows and let a
// menu preview a payment: while its change handle lives, the rows show the
// amount, the change and the amount after it.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "camp/viewers/base_status_viewer.h"
#include "camp/viewers/captions.h"
#include "runtime/advancer.h"

namespace tobiro::camp {

// Kind 0 the money, 1 the carried count of item 0x8000001, 2 the script
// variable "TMP_KOTODAMA".
class money_viewer_t : public base_status_viewer_t {
 public:
  money_viewer_t(const std::shared_ptr<money_viewer_t>& self, system_t& system, std::int32_t kind_);

  std::int32_t amount() const;
  // Writes the amount of the viewer's kind (dynamic viewers only).
  virtual void set_amount(std::int32_t value);
  // The preview lasts while the handle is held; static viewers track none.
  virtual std::shared_ptr<void> make_change(std::int32_t delta);
  virtual void refresh() {}

  std::int32_t kind;
};

class static_money_viewer_t : public money_viewer_t {
 public:
  static_money_viewer_t(const std::shared_ptr<static_money_viewer_t>& self, system_t& system);
};

class static_youkon_viewer_t : public money_viewer_t {
 public:
  static_youkon_viewer_t(const std::shared_ptr<static_youkon_viewer_t>& self, system_t& system);
};

class dynamic_money_viewer_t : public money_viewer_t, public advancer::node_t {
 public:
  struct money_t {
    std::int32_t serial = 0;
    std::int32_t delta = 0;
  };

  dynamic_money_viewer_t(const std::shared_ptr<dynamic_money_viewer_t>& self, system_t& system, std::int32_t kind,
                         bool show_now);

  void set_amount(std::int32_t value) override;
  std::shared_ptr<void> make_change(std::int32_t delta) override;
  void refresh() override;
  virtual void update_texts();
  void advance(const inputter::state_t& state) override;

  caption_rows_t rows;
  std::vector<std::shared_ptr<void>> tokens;
  std::int32_t shown_serial = 0;
  std::deque<std::weak_ptr<money_t>> changes;
};

class dynamic_youkon_viewer_t : public dynamic_money_viewer_t {
 public:
  static constexpr std::int32_t player = -2;
  struct modify_t {
    std::int32_t delta = 0;
    std::shared_ptr<std::int32_t> target;  // a race id, or `player`
  };

  dynamic_youkon_viewer_t(const std::shared_ptr<dynamic_youkon_viewer_t>& self, system_t& system);

  std::shared_ptr<std::int32_t> add_target(std::shared_ptr<std::int32_t> target, bool refresh_now);
  std::shared_ptr<modify_t> add_change(std::shared_ptr<modify_t> change);
  std::shared_ptr<modify_t> make_player_change(std::int32_t delta);
  void update_texts() override;
  void advance(const inputter::state_t& state) override;

  std::deque<std::weak_ptr<modify_t>> modifies;
  std::deque<std::weak_ptr<std::int32_t>> targets;
  bool change_shown = false;
  std::weak_ptr<modify_t> shown_change;
  bool target_shown = false;
  std::weak_ptr<std::int32_t> shown_target;
};

}  // namespace tobiro::camp
