#include "runtime/driver.h"

#include <map>
#include <set>

namespace tobiro::driver {

// The tails of chains and the join nodes made after them.
struct join {
  using tails_t = std::map<node_t*, std::shared_ptr<node_t>>;

  // Depth-first from `start`; with a selector only tails on a selected
  // path count. `visited` is shared between the walks of one join.
  static void walk(const std::shared_ptr<node_t>& start, const selector_t* selector, bool selected,
                   std::set<node_t*>& visited, tails_t& tails)
  {
    if (!visited.insert(start.get()).second) return;
    if (selector && !selected) selected = (*selector)(*start);
    bool has_next = false;
    for (const auto& n : start->next_) {
      if (!n) continue;
      has_next = true;
      walk(n, selector, selected, visited, tails);
    }
    if (!has_next && (!selector || selected)) tails.emplace(start.get(), start);
  }

  static std::shared_ptr<node_t> stopper_after(const tails_t& tails)
  {
    auto stopper = std::make_shared<stopper_t>();
    for (const auto& [address, tail] : tails) {
      tail->push(std::shared_ptr<node_t>(stopper));
      stopper->before.push_back(tail);
    }
    return stopper;
  }

  // Slots 4 and 6: a dummy through the owner when there are no tails.
  static std::shared_ptr<node_t> loose(has_push_t& owner, const tails_t& tails)
  {
    if (tails.empty()) return owner.push(std::shared_ptr<node_t>());
    return stopper_after(tails);
  }

  // Slots 3 and 5: always a stopper, after a fresh dummy when needed.
  static std::shared_ptr<node_t> joined(has_push_t& owner, tails_t tails)
  {
    if (tails.empty()) {
      const std::shared_ptr<node_t> dummy = std::make_shared<dummy_t>();
      owner.push(dummy);
      tails.emplace(dummy.get(), dummy);
    }
    return stopper_after(tails);
  }

  static tails_t of_node(const std::shared_ptr<node_t>& node, const selector_t* selector)
  {
    if (selector && !*selector) throw std::bad_function_call();
    std::set<node_t*> visited;
    tails_t tails;
    walk(node, selector, false, visited, tails);
    return tails;
  }

  static tails_t of_driver(detail::container_t& engine, const selector_t* selector)
  {
    if (selector && !*selector) throw std::bad_function_call();
    std::set<node_t*> visited;
    tails_t tails;
    engine.running.pass([&](node_t& node) { walk(node.shared_from_this(), selector, false, visited, tails); });
    return tails;
  }
};

node_t::~node_t() { finish_with(false); }

std::shared_ptr<node_t> node_t::push(std::shared_ptr<node_t>&& node)
{
  std::shared_ptr<node_t> m = node ? std::move(node) : std::make_shared<dummy_t>();
  if (!finished_) {
    next_.push_back(m);
  } else if (auto engine = driver_.lock()) {
    engine->start(m);
  }
  return m;
}

std::shared_ptr<node_t> node_t::push(const std::shared_ptr<node_t>& node)
{
  return push(std::shared_ptr<node_t>(node));
}

std::shared_ptr<node_t> node_t::push_after_some_joined(const selector_t& selector)
{
  return join::joined(*this, join::of_node(shared_from_this(), &selector));
}

std::shared_ptr<node_t> node_t::push_after_some(const selector_t& selector)
{
  return join::loose(*this, join::of_node(shared_from_this(), &selector));
}

std::shared_ptr<node_t> node_t::push_after_all_joined()
{
  return join::joined(*this, join::of_node(shared_from_this(), nullptr));
}

std::shared_ptr<node_t> node_t::push_after_all()
{
  return join::loose(*this, join::of_node(shared_from_this(), nullptr));
}

void node_t::finish()
{
  const std::shared_ptr<node_t> keep = weak_from_this().lock();
  finish_with(false);
}

void node_t::finish_with(bool notify)
{
  if (!finished_) {
    finished_ = true;
    if (auto engine = driver_.lock()) {
      if (auto* drives = dynamic_cast<has_on_drive_t*>(this)) {
        engine->drivers.for_each_entry([drives](std::weak_ptr<has_on_drive_t>& ptr, has_on_drive_t* raw) {
          if (raw == drives) ptr.reset();
        });
      }
      engine->running.for_each_entry([this](std::shared_ptr<node_t>& ptr, node_t*) {
        if (ptr.get() == this) ptr.reset();
      });
    }
    on_finish();
  }
  while (!next_.empty()) {
    const auto engine = driver_.lock();
    if (!engine) break;
    std::vector<std::shared_ptr<node_t>> starting;
    starting.swap(next_);
    for (const auto& n : starting) {
      engine->start(n);
      if (notify)
        if (auto* drives = dynamic_cast<has_on_drive_t*>(n.get())) drives->on_drive();
    }
  }
  if (next_.empty())
    if (auto engine = driver_.lock(); engine && engine->idle()) engine->became_idle = true;
}

bool dummy_t::on_drive()
{
  const std::shared_ptr<node_t> keep = shared_from_this();
  finish_with(true);
  return true;
}

void stopper_t::on_start() { check(); }

bool stopper_t::on_drive() { return check(); }

bool stopper_t::check()
{
  while (!before.empty()) {
    const std::shared_ptr<node_t> last = before.back().lock();
    if (last && last.get() != this) return false;
    before.pop_back();
  }
  const std::shared_ptr<node_t> keep = shared_from_this();
  finish_with(true);
  return true;
}

namespace detail {

void container_t::start(const std::shared_ptr<driver::node_t>& node)
{
  if (!node || node->started_) return;
  node->started_ = true;
  node->driver_ = shared_from_this();
  if (auto* drives = dynamic_cast<has_on_drive_t*>(node.get()))
    drivers.add_entry(std::shared_ptr<has_on_drive_t>(node, drives));
  running.add_entry(node);
  node->on_start();
}

bool container_t::idle()
{
  running.prune_front();
  bool any = false;
  running.for_each_entry([&any](std::shared_ptr<driver::node_t>& ptr, driver::node_t*) { any |= ptr != nullptr; });
  return !any;
}

void container_t::advance(const inputter::state_t&)
{
  drivers.pass([](has_on_drive_t& node) { node.on_drive(); });
  if (became_idle) {
    became_idle = false;
    if (owner_ && owner_->on_idle && idle()) owner_->on_idle();
  }
}

}  // namespace detail

container_t::container_t(advancer::container_t& advancers, int32_t order)
    : engine_(std::make_shared<detail::container_t>(this))
{
  engine_->order = order;
  advancers.add(engine_);
}

std::shared_ptr<node_t> container_t::push(std::shared_ptr<node_t>&& node)
{
  std::shared_ptr<node_t> m = node ? std::move(node) : std::make_shared<dummy_t>();
  engine_->start(m);
  return m;
}

std::shared_ptr<node_t> container_t::push(const std::shared_ptr<node_t>& node)
{
  return push(std::shared_ptr<node_t>(node));
}

std::shared_ptr<node_t> container_t::push_after_some_joined(const selector_t& selector)
{
  return join::joined(*this, join::of_driver(*engine_, &selector));
}

std::shared_ptr<node_t> container_t::push_after_some(const selector_t& selector)
{
  return join::loose(*this, join::of_driver(*engine_, &selector));
}

std::shared_ptr<node_t> container_t::push_after_all_joined()
{
  return join::joined(*this, join::of_driver(*engine_, nullptr));
}

std::shared_ptr<node_t> container_t::push_after_all() { return join::loose(*this, join::of_driver(*engine_, nullptr)); }

bool container_t::drive_once(double dt)
{
  inputter::state_t state;
  state.dt = state.input_dt = dt;
  state.window_active = state.on_top = state.enabled = state.live = true;
  engine_->advance(state);
  return !engine_->idle();
}

}  // namespace tobiro::driver
