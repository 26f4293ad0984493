#include "battle/system/battle_parts.h"

namespace tobiro::battle {

namespace {

parts_maker_t& maker()
{
  static parts_maker_t m;
  return m;
}

std::function<void()>& guide_hook()
{
  static std::function<void()> h;
  return h;
}

}  // namespace

void set_battle_parts_maker(parts_maker_t m) { maker() = std::move(m); }

battle_parts_t make_battle_parts(system_t& system)
{
  battle_parts_t parts = maker() ? maker()(system) : battle_parts_t{};
  if (!parts.stage) parts.stage = std::make_shared<stage_t>();
  if (!parts.cockpit) parts.cockpit = std::make_shared<cockpit_t>();
  if (!parts.turn_code) parts.turn_code = std::make_shared<turn_code_t>();
  if (!parts.controller) parts.controller = std::make_shared<controller_maker_t>();
  return parts;
}

void set_operation_guide_now_hook(std::function<void()> hook) { guide_hook() = std::move(hook); }

void show_operation_guide_now()
{
  if (guide_hook()) guide_hook()();
}

}  // namespace tobiro::battle
