#pragma once
// Every live core stands on one stack; the top one answers where the mouse
// pointer is and decides its shape. Code may ask for a shape for as long as
// it holds the request; without requests the pointer hides after a core
// comes on top until the mouse has moved 4 pixels inside the viewport.
#include "backends/input/input_info.h"
#include "runtime/inputter.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace tobiro::core {

class core_t;

// The shell's cursor shapes: 0 hides the pointer, 1 is the ordinary one.
using CSRTYPE = int32_t;

struct cursor_position_t {
  float x;
  float y;
  bool inside;
};

class core_stack_t {
 public:
  // Moves a core that is on the stack to the top.
  bool raise(core_t* core);
  // Appends a core as the new top; the stack reads the pointer from its
  // input record while the record lives.
  void push(const core_t* core, std::weak_ptr<input_info::input_inf_t> input);

  cursor_position_t cursor_position();
  // The shape lasts while the caller holds the returned pointer.
  std::shared_ptr<CSRTYPE> request_cursor(CSRTYPE shape);
  // Starts tracking from the pointer's current position.
  void refresh_cursor();
  // Once per step of every core.
  void update_cursor(const inputter::state_t& state);

  std::size_t size() const { return cores_.size(); }
  int32_t shape() const { return shape_; }
  bool shown() const { return shown_; }
  bool tracking() const;

 private:
  struct tracking_t {
    std::map<uint32_t, std::vector<std::weak_ptr<CSRTYPE>>> requests;
    float track_x;
    float track_y;
  };

  void show(CSRTYPE shape);

  struct entry_t {
    const core_t* core;
    std::weak_ptr<input_info::input_inf_t> input;
  };
  std::vector<entry_t> cores_;
  std::unique_ptr<tracking_t> tracking_;
  int32_t shape_ = 4;
  bool shown_ = false;
};

core_stack_t& core_stack();

}  // namespace tobiro::core
