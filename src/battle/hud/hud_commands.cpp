/*
 * Turns requests from battle code into stage commands that touch the display only when they run. A
 * command function captures its arguments by value in a small function, and on_cockpit wraps that
 * in a stage callback which looks the cockpit up at run time and passes it in. Gauges, panels and
 * actors are likewise looked up inside the function, so what counts is whether they exist when the
 * command runs, not when it was made. The marker mode alone bypasses the cockpit and writes to the
 * stage's implementation.
 */
#include "battle/hud/hud_commands.h"

#include <climits>
#include <functional>
#include <utility>

#include "battle/hud/cockpit.h"
#include "battle/hud/hp_drawers.h"
#include "battle/hud/party_drawers.h"
#include "battle/hud/pop_any.h"
#include "battle/hud/valet_relocater.h"
#include "battle/stage/actor_records.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_interface.h"
#include "game_data/bt_config.h"
#include "platform/d3dx9_math.h"
#include "runtime/core.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::Interface {

// The null object stands in when no effects service is set, so update_tp_gauge can call through
// the slot without a check.
service_slot<keyed_effects_t>& keyed_effects() { return null_object_slot<keyed_effects_t, null_keyed_effects_t>(); }
const slot_listing listed_keyed_effects{keyed_effects};

// Both sides are cut to whole percent and equality counts: with a share of 0.25, a TP of 25 has
// the mark and 26 does not. With a share of 0, a TP of 0 still has it.
bool tp_mark(std::int32_t tp, float share) { return int(double(tp) / 100.0 * 100.0) <= int(share * 100.0f); }

namespace hud_command {

command_t on_cockpit(interface_t& stage, std::function<void(cockpit_t&)> body)
{
  // The command holds a plain pointer to the stage, so the stage and its implementation must
  // outlive any command still waiting to run.
  interface_t* facade = &stage;
  return stage.callback_function([facade, body = std::move(body)] {
    if (cockpit_t* cockpit = facade->impl->cockpit_ptr) body(*cockpit);
  });
}

namespace {

constexpr std::int32_t kTpMarkKey = 3;
constexpr std::int32_t kPictureImage = 1014;
constexpr std::int32_t kStatusImage = 1015;

// Acts at once on a cockpit already in hand; the command of the same name further down takes the
// stage instead, and the first argument selects between them.
void pop_image(cockpit_t& cockpit, std::int32_t image, horizontal_t<int> cell)
{
  pre_shared::make<POP_ANY::pop_any_t>(*cockpit.core, cell, POP_ANY::profile_a, nullptr,
                                       std::make_shared<POP_ANY::image_shape_t>(*cockpit.core, image));
}

}  // namespace

command_t log(interface_t& stage, std::uint64_t serial, const std::u16string& text)
{
  return on_cockpit(stage, [serial, text](cockpit_t& c) { c.write_log(serial, text, {}); });
}

command_t log_ex(interface_t& stage, std::uint64_t serial, const std::u16string& text, std::weak_ptr<void> keep,
                 std::shared_ptr<bool> cancel)
{
  // The flag is shared with the caller, who can still set it while the command waits; a null flag
  // means the line cannot be cancelled. The weak keep does not let a waiting command prolong the
  // life of the object it refers to.
  return on_cockpit(stage, [serial, text, keep = std::move(keep), cancel = std::move(cancel)](cockpit_t& c) {
    if (cancel && *cancel) return;
    c.write_log(serial, text, keep);
  });
}

command_t update_pc_gauge(interface_t& stage, double hp, double max_hp, bool immediate)
{
  return on_cockpit(stage, [hp, max_hp, immediate](cockpit_t& c) {
    if (c.player_gauge) c.player_gauge->set_hp(hp, max_hp, immediate);
  });
}

command_t set_pc_face(interface_t& stage, std::int32_t race_id)
{
  return on_cockpit(stage, [race_id](cockpit_t& c) {
    if (c.player_gauge) c.player_gauge->set_face(race_id);
  });
}

command_t set_pc_level(interface_t& stage, std::int32_t level)
{
  return on_cockpit(stage, [level](cockpit_t& c) {
    if (c.player_gauge) c.player_gauge->set_level(level);
  });
}

command_t update_mp_gauge(interface_t& stage, std::int32_t mp, std::int32_t max_mp, bool immediate)
{
  return on_cockpit(stage, [mp, max_mp, immediate](cockpit_t& c) {
    if (c.mp_gauge) c.mp_gauge->set_mp(mp, max_mp, immediate);
  });
}

command_t mp_flash(interface_t& stage, std::int32_t pip)
{
  return on_cockpit(stage, [pip](cockpit_t& c) {
    if (c.mp_gauge) c.mp_gauge->mp_flash(pip, *c.core);
  });
}

command_t update_tp_gauge(interface_t& stage, std::int32_t unit, std::int32_t tp, std::int32_t max_tp, bool restart)
{
  return on_cockpit(stage, [unit, tp, max_tp, restart](cockpit_t& c) {
    if (c.tp_gauge) c.tp_gauge->set_tp(tp, max_tp, false);
    // The mark does not depend on the gauge: it is worked out from the TP passed in and set even
    // when no gauge exists. A missing config value gives a share of 0, so 0 TP is marked and 1 TP
    // is not.
    const bool mark = tp_mark(tp, data::bt_config_float_or(data::config_tp_mark_ratio, 0.0f));
    if (const std::shared_ptr<actor_t> actor = c.stage->find_actor(unit))
      keyed_effects()->set(*actor, kTpMarkKey, mark, restart);
  });
}

command_t update_dp_gauge(interface_t& stage, std::int32_t dp, bool immediate)
{
  return on_cockpit(stage, [dp, immediate](cockpit_t& c) {
    // The value is stored even when the gauge has gone, so the cockpit's DP stays current without
    // it.
    c.dp_value = dp;
    if (const std::shared_ptr<dp_drawer_t> gauge = c.dp_gauge.lock()) gauge->set_dp(dp, immediate);
  });
}

command_t add_valet_cockpit(interface_t& stage, std::int32_t linked, std::int32_t unit, std::int32_t level, double hp,
                            double max_hp, std::uint32_t order_key, bool order_flag)
{
  return on_cockpit(stage, [=](cockpit_t& c) {
    // The panel has to be added before it can be linked, since the second call refers to it by its
    // unit.
    c.add_valet_panel(unit, level, false, hp, max_hp);
    c.link_valet_panel(linked, order_key, order_flag, unit, false);
  });
}

command_t update_valet_panel(interface_t& stage, std::int32_t unit, double hp, double max_hp)
{
  return on_cockpit(stage, [unit, hp, max_hp](cockpit_t& c) {
    if (const std::shared_ptr<vl_drawer_t> panel = c.find_valet_panel(unit)) panel->set_hp(hp, max_hp, false);
  });
}

command_t update_valet_gauge(interface_t& stage, std::int32_t linked, double hp, double max_hp)
{
  return on_cockpit(stage, [linked, hp, max_hp](cockpit_t& c) {
    if (const std::shared_ptr<vl_drawer_t> panel = c.find_linked_valet_panel(linked)) panel->set_hp(hp, max_hp, false);
  });
}

command_t set_valet_panel_level(interface_t& stage, std::int32_t unit, std::int32_t level)
{
  return on_cockpit(stage, [unit, level](cockpit_t& c) {
    if (const std::shared_ptr<vl_drawer_t> panel = c.find_valet_panel(unit)) panel->set_level(level);
  });
}

command_t set_valet_level(interface_t& stage, std::int32_t linked, std::int32_t level)
{
  return on_cockpit(stage, [linked, level](cockpit_t& c) {
    if (const std::shared_ptr<vl_drawer_t> panel = c.find_linked_valet_panel(linked)) panel->set_level(level);
  });
}

command_t relocate_valets(interface_t& stage)
{
  return on_cockpit(stage, [](cockpit_t& c) {
    c.relocate_valets(true);
    // Ending the re-layout now completes it.
    if (const std::shared_ptr<valet_relocater_t> relocater = c.valet_relocater.lock()) {
      // The cockpit's reference is cleared before the relocater ends, so code run by suicide no
      // longer finds it there; the locked pointer keeps it alive until the call returns.
      c.valet_relocater.reset();
      relocater->suicide();
    }
  });
}

command_t show_caption(interface_t& stage, const std::u16string& text, std::shared_ptr<const void> keep, bool wide)
{
  // The text is copied now, because the caller's string may be gone when the command runs. The
  // shared pointer lets copies of the function use the same string.
  auto shown = std::make_shared<const std::u16string>(text);
  return on_cockpit(stage, [shown, keep = std::move(keep), wide](cockpit_t& c) {
    c.caption(shown, std::make_shared<const std::u16string>(), keep, wide);
  });
}

command_t show_caption_ex(interface_t& stage, const std::u16string& text, const std::u16string& second,
                          std::shared_ptr<const void> keep)
{
  auto first = std::make_shared<const std::u16string>(text);
  auto next = std::make_shared<const std::u16string>(second);
  return on_cockpit(stage, [first, next, keep = std::move(keep)](cockpit_t& c) { c.caption(first, next, keep, true); });
}

command_t dark(interface_t& stage, float level, std::uint32_t key)
{
  return on_cockpit(stage, [level, key](cockpit_t& c) { c.set_dark(level, key); });
}

command_t pop_exclamation(interface_t& stage, horizontal_t<int> cell)
{
  return on_cockpit(stage, [cell](cockpit_t& c) { c.pop_exclamation(cell); });
}

command_t pop_item(interface_t& stage, std::int32_t unit, horizontal_t<int> cell, std::int32_t kind)
{
  return on_cockpit(stage, [unit, cell, kind](cockpit_t& c) { c.pop_item(unit, cell, kind, 0); });
}

command_t pop_status(interface_t& stage, std::int32_t status, horizontal_t<int> cell)
{
  // The mask follows the shift, so higher bits, including a negative status's sign, drop out and
  // the image stays within 1015 to 1030. A status of 0x00300000 gives 3 and so image 1018.
  const std::int32_t image = kStatusImage + ((status >> 20) & 15);
  return on_cockpit(stage, [image, cell](cockpit_t& c) { pop_image(c, image, cell); });
}

command_t pop_picture(interface_t& stage, horizontal_t<int> cell)
{
  return on_cockpit(stage, [cell](cockpit_t& c) { pop_image(c, kPictureImage, cell); });
}

command_t pop_image(interface_t& stage, std::int32_t unit, h_rect_t<int> area, std::int32_t kind)
{
  interface_t* facade = &stage;
  return on_cockpit(stage, [facade, unit, area, kind](cockpit_t& c) {
    if (kind != 1) return;
    // The area's corner is only the fallback. The actor is looked up when the command runs, so the
    // picture appears over the cell its marker has by then; an x of INT_MIN means that the marker
    // has no cell to use.
    horizontal_t<int> cell{area.left, area.top};
    if (const auto actor = facade->impl->find_actor(unit); actor && actor->marker.cell.x != INT_MIN)
      cell = actor->marker.cell;
    pop_image(c, kPictureImage, cell);
  });
}

command_t pop_race(interface_t& stage, std::int32_t race_id, horizontal_t<int> cell)
{
  return on_cockpit(stage, [race_id, cell](cockpit_t& c) {
    const actorinf_t* record = find_actorinf(race_id);
    // The record and the stage's layer are both dereferenced below, so a missing one ends the
    // command here, as does a race of another kind.
    if (!record || (record->kind != 'M' && record->kind != 'S') || !c.stage->layer) return;
    pre_shared::make<POP_ANY::pop_any_t>(*c.core, cell, POP_ANY::profile_d, nullptr,
                                         pre_shared::make<POP_ANY::shape_ex>(*c.core, *c.stage->layer, *record));
  });
}

command_t satellite(interface_t& stage, std::int32_t race, const D3DXVECTOR3& position, float angle,
                    const std::string& motion, std::int32_t face, double duration, double fade_in, double fade_out)
{
  // The capture copies the position and the motion string themselves, although they arrive as
  // references, so the caller may discard them.
  return on_cockpit(
      stage, [=](cockpit_t& c) { c.satellite(race, position, angle, motion, face, duration, fade_in, fade_out); });
}

command_t set_marker_mode(interface_t& stage, std::int32_t mode)
{
  // The implementation pointer is taken when the command is made, so it must stay valid until the
  // command runs. No cockpit is needed, and the new mode replaces all the old bits instead of
  // adding to them.
  implement_t* impl = stage.impl;
  return stage.callback_function([impl, mode] { impl->marker_mode = mode; });
}

}  // namespace hud_command
}  // namespace tobiro::Interface
