#pragma once
// A core run as a top-level process: one process object per mode owns at
// most one body, the CProcess on the shell's stack that holds the core and
// forwards the frame's update, draw and window messages to it. The
// immediate kind runs at once and ends when its core stops being busy; the
// stepping kind starts stopped, runs in runs, and keeps itself directly
// above the scenario process "Script".
#include "runtime/core.h"
#include "runtime/noncopyable.h"
#include "shell/process.h"

#include <functional>
#include <memory>

namespace tobiro::process::common {

class process_t : public noncopyable {
 public:
  class body_t;
  using factory_t = std::function<std::shared_ptr<core::core_t>()>;

  explicit process_t(const char* name_) : name(name_) {}
  virtual ~process_t();
  // Called by a body's draw when its core is not busy.
  virtual bool on_idle() = 0;

  const char* name;
  body_t* body = nullptr;

 protected:
  // Makes the core and the body; 1 on success, -1 when a body exists, 0
  // when the factory or the body's construction threw.
  int32_t start_body(const factory_t& factory, bool running);
};

class process_t::body_t : public CProcess {
 public:
  body_t(process_t& owner_, std::shared_ptr<core::core_t> core_);
  ~body_t() override;

  int32_t Update(double dt) override;
  void Draw() override { draw(); }
  // 1 while the core is busy or the owner's idle handler says so.
  int32_t draw();
  int32_t OnMessage(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam) override;

  process_t* owner;
  std::shared_ptr<core::core_t> core;
  int32_t mode = 0;  // 1 run, -1 hold, 0 stop
  bool hold = false;
  core::core_t* core_raw;
};

}  // namespace tobiro::process::common

namespace tobiro::process::immediate {

class process_t : public common::process_t {
 public:
  using common::process_t::process_t;
  int32_t start(const factory_t& factory) { return start_body(factory, true); }
  // Drops the body's reference: the body ends when it was the last.
  bool on_idle() override;
};

}  // namespace tobiro::process::immediate

namespace tobiro::process::stepping {

class process_t : public common::process_t {
 public:
  using common::process_t::process_t;
  int32_t start(const factory_t& factory);
  bool on_idle() override;

  // Puts the body directly above "Script" and ends an open run.
  void settle();
  // 1 run, -1 hold, anything else stop.
  void set_mode(int32_t mode);
  // Raises the body and, unless a run is open, opens one and restarts the core.
  void run();

  core::stepping::core_t* system() const;

  bool run_open = false;
};

}  // namespace tobiro::process::stepping

namespace tobiro::process {

// The two process objects: the camp's "Camp" and the battle's "Battle".
immediate::process_t& camp_process();
stepping::process_t& battle_process();

}  // namespace tobiro::process
