#include "puppet/puppet.h"

#include <algorithm>

#include "puppet/holder.h"
#include "puppet/locater.h"
#include "puppet/player.h"
#include "runtime/core.h"
#include "runtime/three_d.h"

namespace tobiro::puppet {

namespace {

// Appends weak copies of the non-empty entries; with deduplicate the list
// keeps only the first entry of each object.
template <class T>
bool append_entries(std::vector<std::weak_ptr<T>>& list, const std::vector<std::shared_ptr<T>>& entries,
                    bool deduplicate)
{
  const std::size_t before = list.size();
  for (const auto& e : entries)
    if (e) list.emplace_back(e);
  const bool grew = list.size() != before;
  if (deduplicate) {
    std::vector<std::weak_ptr<T>> kept;
    std::vector<T*> seen;
    for (const auto& weak : list) {
      const auto p = weak.lock();
      if (!p || std::find(seen.begin(), seen.end(), p.get()) != seen.end()) continue;
      seen.push_back(p.get());
      kept.push_back(weak);
    }
    list = std::move(kept);
  }
  return grew;
}

template <class T>
std::shared_ptr<T> append_factor(std::unique_ptr<factor_list_t<T>>& list, const T& value)
{
  auto entry = std::make_shared<T>(value);
  if (!list) list = std::make_unique<factor_list_t<T>>();
  list->entries.emplace_back(entry);
  list->bump();
  return entry;
}

}  // namespace

void register_puppet(const std::shared_ptr<implement_t>& implement)
{
  register_puppet(implement, implement->core != nullptr ? &implement->core->advancers : nullptr,
                  implement->layer != nullptr ? implement->layer->renders : nullptr);
}

void register_puppet(const std::shared_ptr<implement_t>& implement, advancer::container_t* advancers,
                     render::container_t* renders)
{
  if (advancers != nullptr) advancers->add(implement);
  if (renders != nullptr) {
    renders->add(implement);
    ++render::order_generation;
  }
}

puppet_t::puppet_t(std::shared_ptr<implement_t> made) : implement(std::move(made)), raw(implement.get()) {}

std::shared_ptr<puppet_t> puppet_t::clone() const
{
  std::unique_ptr<holder_t> copied = raw->holder ? raw->holder->clone() : nullptr;
  if (!copied) return nullptr;
  auto made = std::make_shared<implement_t>(*raw, std::move(copied));
  made->clone_attachments(*raw);
  made->choose_passive(true);
  auto handle = std::make_shared<puppet_t>(made);
  register_puppet(made);
  made->owner = handle.get();
  return handle;
}

puppet_t::play_result_t puppet_t::play(const std::string& name, const face_ex& face, double min_length)
{
  implement_t::anime_inf_t* anime = raw->find_anime(name, false);
  raw->player = std::make_unique<implement_t::player_t>(*anime, true, false, false,
                                                        std::weak_ptr<implement_t::passive_t>(), min_length);
  if (!raw->start(*anime, face)) {
    raw->choose_passive(false);
    return {false, &anime->timing};
  }
  if (raw->player && raw->player->is_explicit) raw->current_passive.reset();
  return {true, &anime->timing};
}

double puppet_t::anime_end_time(const std::string& name)
{
  const implement_t::anime_inf_t* anime = raw->find_anime(name, false);
  return anime->timeline.empty() ? 0.0 : anime->timeline.rbegin()->first;
}

std::shared_ptr<implement_t::passive_t> puppet_t::add_passive(const std::string& name, std::int32_t priority,
                                                              bool looping, bool allow_duplicate, const face_ex& face)
{
  return raw->add_passive(name, priority, looping, allow_duplicate, face);
}

std::shared_ptr<implement_t::passive_t> puppet_t::copy_passive(const implement_t::passive_t& passive)
{
  return raw->add_passive(passive.name, passive.priority, passive.random_phase, false, passive.face);
}

std::shared_ptr<implement_t::passive_t> puppet_t::current_passive() const
{
  return raw->player ? raw->player->started_by.lock() : raw->current_passive.lock();
}

std::shared_ptr<double> puppet_t::add_alpha(double value) { return append_factor(raw->opacity_factors, value); }

std::shared_ptr<color_factor_t> puppet_t::add_color(const color_factor_t& value)
{
  return append_factor(raw->color_factors, value);
}

std::shared_ptr<float> puppet_t::add_height_base(float value)
{
  auto entry = append_factor(raw->height_bases, value);
  raw->recompute_height();
  return entry;
}

std::shared_ptr<float> puppet_t::add_height_offset(float value)
{
  auto entry = append_factor(raw->height_offsets, value);
  raw->recompute_height();
  return entry;
}

void puppet_t::push_invert(const std::shared_ptr<bool>& flag)
{
  if (!flag) return;
  auto& flags = raw->invert_flags;
  while (!flags.empty() && flags.back().expired()) flags.pop_back();
  flags.emplace_back(flag);
  if (++raw->invert_version == 0) raw->invert_version = 1;
}

template <class T>
void puppet_t::adopt_factors(std::unique_ptr<factor_list_t<T>>& list, const std::vector<std::shared_ptr<T>>& entries,
                             bool deduplicate)
{
  if (entries.empty()) return;
  if (!list) list = std::make_unique<factor_list_t<T>>();
  if (append_entries(list->entries, entries, deduplicate)) list->bump();
}

template void puppet_t::adopt_factors(std::unique_ptr<factor_list_t<color_factor_t>>&,
                                      const std::vector<std::shared_ptr<color_factor_t>>&, bool);
template void puppet_t::adopt_factors(std::unique_ptr<factor_list_t<float>>&,
                                      const std::vector<std::shared_ptr<float>>&, bool);
template void puppet_t::adopt_factors(std::unique_ptr<factor_list_t<double>>&,
                                      const std::vector<std::shared_ptr<double>>&, bool);

std::vector<std::shared_ptr<bool>> puppet_t::share_invert() const
{
  std::vector<std::shared_ptr<bool>> out;
  for (const auto& weak : raw->invert_flags)
    if (auto p = weak.lock()) out.push_back(std::move(p));
  return out;
}

void puppet_t::adopt_invert(const std::vector<std::shared_ptr<bool>>& entries, bool deduplicate)
{
  if (entries.empty()) return;
  auto& flags = raw->invert_flags;
  while (!flags.empty() && flags.back().expired()) flags.pop_back();
  if (append_entries(flags, entries, deduplicate) && ++raw->invert_version == 0) raw->invert_version = 1;
}

void puppet_t::set_body_height(float default_height, float top_offset)
{
  raw->set_body_height(default_height, top_offset);
}

void puppet_t::set_mirror(bool mirror)
{
  if (!raw->holder) return;
  raw->holder->flip = mirror;
  raw->holder->update_shown_flip();
}

void puppet_t::set_render_callback(implement_t::render_callback_t callback)
{
  raw->render_callback = std::move(callback);
  if (raw->holder) raw->holder->render_callback_changed();
}

void puppet_t::refresh(double dt) { raw->refresh(dt); }

}  // namespace tobiro::puppet
