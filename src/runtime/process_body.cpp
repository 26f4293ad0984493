/*
 * Ties each process object to its body by a pair of raw pointers, which the two destructors clear
 * so that neither side follows a dangling one. A body passes updates and messages straight to its
 * core; a draw that finds the core idle asks the owner, which either releases the body or settles
 * it beneath its neighbours and ends the run.
 */
#include "runtime/process_body.h"

#include <string>
#include <typeinfo>
#include <vector>

namespace tobiro::process {
namespace common {

process_t::~process_t()
{
  if (body) body->owner = nullptr;
}

int32_t process_t::start_body(const factory_t& factory, bool running)
{
  if (body) return -1;
  try {
    std::shared_ptr<core::core_t> core = factory();
    auto* made = new body_t(*this, std::move(core));
    if (running) {
      made->mode = 1;
    } else {
      made->active = 0;
      made->visible = 0;
    }
  } catch (...) {
    return 0;
  }
  return 1;
}

process_t::body_t::body_t(process_t& owner_, std::shared_ptr<core::core_t> core_)
    : CProcess(owner_.name), owner(&owner_), core(std::move(core_)), core_raw(core.get())
{
  owner->body = this;
}

process_t::body_t::~body_t()
{
  if (owner && owner->body == this) owner->body = nullptr;
  // The link is already cut here, so a core's destructor that looks at the process finds no body.
  core.reset();
}

int32_t process_t::body_t::Update(double dt)
{
  core_raw->advance(*this, hold, dt);
  return 1;
}

int32_t process_t::body_t::draw()
{
  if (core_raw->draw(*this)) return 1;
  // The idle handler may release the last reference and so destroy this body; no member may be
  // read after that call.
  process_t* o = owner;
  return o && o->on_idle() ? 1 : 0;
}

int32_t process_t::body_t::OnMessage(void* window, uint32_t message, uintptr_t wparam, intptr_t)
{
  return core_raw->on_message(window, message, wparam) ? 1 : 0;
}

}  // namespace common

namespace immediate {

bool process_t::on_idle()
{
  if (body) body->Release();
  return false;
}

}  // namespace immediate

namespace stepping {

int32_t process_t::start(const factory_t& factory)
{
  const int32_t result = start_body(
      [&factory]() -> std::shared_ptr<core::core_t> {
        std::shared_ptr<core::core_t> core = factory();
        if (core && !dynamic_cast<core::stepping::core_t*>(core.get())) throw std::bad_cast();
        return core;
      },
      false);
  if (result == 1) settle();
  return result;
}

core::stepping::core_t* process_t::system() const
{
  return body ? static_cast<core::stepping::core_t*>(body->core_raw) : nullptr;
}

bool process_t::on_idle()
{
  settle();
  return true;
}

void process_t::settle()
{
  const std::vector<CProcess*>& stack = CProcess::Stack();
  if (body && CProcess::Top() == body && stack.size() >= 2) {
    std::vector<CProcess*> collected;
    // Collects downwards from just below the body and raises in reverse, which keeps the
    // neighbours' order: with Script, A, B, body it gathers B, A and leaves Script, body, A, B.
    for (std::size_t i = stack.size() - 1; i-- > 0;) {
      if (stack[i]->Name() == "Script") break;
      collected.push_back(stack[i]);
    }
    for (auto it = collected.rbegin(); it != collected.rend(); ++it) CProcess::BringToTop(*it);
  }
  if (run_open) {
    // The flag is cleared and the mode stopped before the callback, so a run opened from
    // on_run_end is not closed again here.
    run_open = false;
    if (body) {
      set_mode(0);
      if (core::stepping::core_t* core = system()) core->on_run_end();
    }
  }
}

void process_t::set_mode(int32_t mode)
{
  if (!body) return;
  body->mode = mode == 1 ? 1 : (mode == -1 ? -1 : 0);
  body->hold = mode == -1;
  body->active = body->mode != 0 ? 1 : 0;
}

void process_t::run()
{
  if (!body) return;
  CProcess::BringToTop(body);
  if (run_open) return;
  run_open = true;
  set_mode(1);
  if (core::stepping::core_t* core = system()) core->restart();
}

}  // namespace stepping

}  // namespace tobiro::process

namespace tobiro::process {

immediate::process_t& camp_process()
{
  static immediate::process_t process("Camp");
  return process;
}

stepping::process_t& battle_process()
{
  static stepping::process_t process("Battle");
  return process;
}

}  // namespace tobiro::process
