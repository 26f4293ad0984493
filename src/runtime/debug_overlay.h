#pragma once
// The developer overlay every core carries: green text lines in the lower
// left corner over a half-black panel, fed by any number of line suppliers.
// It starts hidden. Holding the Applications key and typing the overlay word
// shows or hides it; typing a panel's key letter and the panel word shows or
// hides that panel.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/draw.h"
#include "runtime/inputter.h"
#include "runtime/noncopyable.h"

namespace tobiro::debugdraw {

// The typed words, compared without case with the end of the typed buffer.
inline constexpr const char* kOverlayWord = "developer";  // 9 letters
inline constexpr const char* kPanelWord = "toggles";      // 7 letters, after the panel's key letter
inline constexpr int32_t kLineHeight = 14;

// Plays "se001" or "se002"; tests replace it.
extern std::function<void(const char16_t* sound)> play_sound;

class supplier_t : public noncopyable {
 public:
  virtual ~supplier_t() = default;
  // Line i, or null when there is none.
  virtual const char16_t* line(size_t i) = 0;
};

class node_t : public noncopyable {
 public:
  virtual ~node_t() = default;
  virtual void show() = 0;
  virtual void hide() = 0;
  bool shown = false;
  bool enabled = true;
};

class text_draw_t : public node_t, public std::enable_shared_from_this<text_draw_t> {
 public:
  explicit text_draw_t(draw::container_t& container_) : container(container_) {}
  ~text_draw_t() override;
  void show() override;
  void hide() override;
  void draw(const draw::draw_state_t& state);
  // Drops expired suppliers (order kept), then appends this one.
  void add_supplier(const std::weak_ptr<supplier_t>& supplier);

  draw::container_t& container;
  int32_t panel_height = 0;
  std::vector<std::weak_ptr<supplier_t>> suppliers;
  std::vector<const char16_t*> lines;

 private:
  class entry_t;
  std::shared_ptr<entry_t> entry_;  // in the container while shown
};

class implement_t : public noncopyable, public inputter::node_t {
 public:
  explicit implement_t(draw::container_t& container);
  void input(inputter::state_t& state) override;
  // Gives each live panel show or hide when its shown state changes.
  void apply_shown_rule();

  std::shared_ptr<text_draw_t> text;
  std::map<char, std::weak_ptr<debugdraw::node_t>> panels;
  bool visible = false;
};

class debug_t : public noncopyable {
 public:
  explicit debug_t(draw::container_t& container);
  ~debug_t();
  // A line shown for as long as the caller keeps the returned pointer;
  // an empty function adds nothing.
  std::shared_ptr<void> raw_push(std::function<void(std::u16string&)> fill);

  std::shared_ptr<implement_t> impl;
};

// True while the Applications key is held and the text panel is shown.
bool debug_key_held(const debug_t* overlay);

}  // namespace tobiro::debugdraw
