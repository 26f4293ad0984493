// The two small modal boxes of the battle and the camp: a notice of one or
// more lines that waits for a decide or a cancel, and a yes/no question.
// Each lives in a core's owner list from its making until it closes, and
// tells its close callback when the player closed it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core.h"
#include "runtime/suicider.h"

namespace tobiro::widget::menu {
class menu_t;
}

namespace tobiro::Interface {

class msgbox_t : public suicider::node_t, public suicider::has_on_suicide {
 public:
  msgbox_t(core::core_t& core_, std::function<void()> on_close_);
  ~msgbox_t() override;

  // Plays the answer's sound and calls the close callback, unless the owner
  // list is being released.
  void on_suicide(bool all) override;

  core::core_t* core;
  std::shared_ptr<widget::menu::menu_t> menu;
  std::function<void()> on_close;

 protected:
  virtual bool positive() const = 0;
  // Quiets the core's input for a moment, then leaves the core.
  bool close();
  // Draws the menu at the boxes' priority and feeds it input.
  void show();
};

class notice_msgbox_t : public msgbox_t {
 public:
  notice_msgbox_t(const std::shared_ptr<notice_msgbox_t>& self, core::core_t& core, float x_offset,
                  const std::u16string& text, std::function<void()> on_close);

  bool answered = false;

 private:
  bool positive() const override { return answered; }
};

class query_msgbox_t : public msgbox_t {
 public:
  query_msgbox_t(const std::shared_ptr<query_msgbox_t>& self, core::core_t& core, const std::u16string& question,
                 const std::u16string& yes_label, std::function<void()> on_close, bool default_yes);

  bool default_yes;
  bool answer = false;

 private:
  bool positive() const override { return answer; }
};

// An empty text makes no box: the pointer has expired already.
std::weak_ptr<notice_msgbox_t> make_notice_msgbox(core::core_t& core, float x_offset, const std::u16string& text,
                                                  std::function<void()> on_close);
// The notice for an interface text (group 0 of the battle texts).
std::weak_ptr<notice_msgbox_t> make_notice_msgbox_id(core::core_t& core, float x_offset, std::int32_t text_id,
                                                     std::function<void()> on_close);
std::weak_ptr<query_msgbox_t> make_query_msgbox(core::core_t& core, const std::u16string& question,
                                                const std::u16string& yes_label, std::function<void()> on_close,
                                                bool default_yes);
std::weak_ptr<query_msgbox_t> make_query_msgbox_default(core::core_t& core, const std::u16string& question,
                                                        std::function<void()> on_close, bool default_yes);

// Splits a notice into its lines at each "\n", dropping a "\r" before it;
// the rest after the last "\n" is a line when it is not empty.
std::vector<std::u16string> notice_lines(const std::u16string& text);

}  // namespace tobiro::Interface
