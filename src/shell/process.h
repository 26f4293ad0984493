#pragma once
// A top-level scene of the game on the one global process stack.

#include <cstdint>
#include <string>
#include <vector>

class CProcess {
 public:
  // Stores the name, sets one reference, active and visible, and pushes the
  // process on top of the stack.
  explicit CProcess(const char* name);
  // Removes the process from the stack when it stands there. A process
  // taken off with Remove is not looked for, so that popping every process
  // of a deep stack stays linear.
  virtual ~CProcess();

  CProcess(const CProcess&) = delete;
  CProcess& operator=(const CProcess&) = delete;

  // Advances by the step in seconds; the base returns 1.
  virtual int32_t Update(double step);
  virtual void Draw();
  // Window-message hook of the top process; 0 consumes the message.
  virtual int32_t OnMessage(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam);
  virtual void Leave();

  void AddRef() { ++references_; }
  // Drops one reference; the last one destroys the process.
  void Release();

  const std::string& Name() const { return name_; }
  uint8_t active = 1;
  uint8_t visible = 1;

  // The stack, bottom first; it does not own the processes. Its entries may
  // be reordered in place, but a process taken off with Remove goes back
  // only through BringToTop.
  static std::vector<CProcess*>& Stack();
  // The topmost process of that name, or null.
  static CProcess* Find(const char* name);
  static CProcess* Top();
  // Erases the process wherever it stands and returns the new top; null,
  // changing nothing, for a process that is not on the stack.
  static CProcess* Remove(CProcess* process);
  static bool IsTop(const char* name);
  // Moves the process to the top, keeping the order of the others; the new
  // top, or null when the process is not on the stack.
  static CProcess* BringToTop(CProcess* process);

 private:
  std::string name_;
  uint32_t references_ = 1;
  bool stacked_ = true;  // pushed and not taken off by Remove since
};
