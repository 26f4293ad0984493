// The commands through which battle code changes the head-up display.
// Each is an instant command of the stage that copies its arguments when
// it is made and reaches the stage's cockpit only when a driver runs it,
// so the display changes in step with the animations queued before it. A
// command whose part is absent or has ended does nothing, except those
// that make their part (the alarms, darkness, captions and pop-ups).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dungeon/grid.h"
#include "foundation/service_slot.h"

struct D3DXVECTOR3;

namespace tobiro::battle {
class system_t;
}

namespace tobiro::Interface {

class interface_t;
class callback_t;
class cockpit_t;
struct actor_t;

// The actors' keyed effects, which the TP mark switches. The null object
// shows none.
class keyed_effects_t {
 public:
  virtual ~keyed_effects_t() = default;
  virtual void set(actor_t& actor, std::int32_t key, bool on, bool restart) = 0;
};

class null_keyed_effects_t : public keyed_effects_t {
 public:
  void set(actor_t&, std::int32_t, bool, bool) override {}
};
service_slot<keyed_effects_t>& keyed_effects();

// Whether the TP mark shows for the TP under the share. The left side
// keeps the truncation of its double steps, so some TP values compare as
// one less (29 as 28).
bool tp_mark(std::int32_t tp, float share);

namespace hud_command {

using command_t = std::shared_ptr<callback_t>;

// A command that runs the function with the stage's cockpit; nothing
// happens when the stage has none.
command_t on_cockpit(interface_t& stage, std::function<void(cockpit_t&)> body);

// Text and gauges.
command_t log(interface_t& stage, std::uint64_t serial, const std::u16string& text);
// Writes nothing when the cancel flag is true by the time it runs.
command_t log_ex(interface_t& stage, std::uint64_t serial, const std::u16string& text, std::weak_ptr<void> keep,
                 std::shared_ptr<bool> cancel);
command_t update_pc_gauge(interface_t& stage, double hp, double max_hp, bool immediate);
command_t set_pc_face(interface_t& stage, std::int32_t race_id);
command_t set_pc_level(interface_t& stage, std::int32_t level);
// MP is shown clamped to [0, max(maximum, 0)].
command_t update_mp_gauge(interface_t& stage, std::int32_t mp, std::int32_t max_mp, bool immediate = false);
command_t mp_flash(interface_t& stage, std::int32_t pip);
// The TP number, and the unit's TP mark (keyed effect 3) while its TP is
// at or below the configured share.
command_t update_tp_gauge(interface_t& stage, std::int32_t unit, std::int32_t tp, std::int32_t max_tp, bool restart);
command_t update_dp_gauge(interface_t& stage, std::int32_t dp, bool immediate);

// Valet panels, found by their own unit or by the unit they are linked to.
command_t add_valet_cockpit(interface_t& stage, std::int32_t linked, std::int32_t unit, std::int32_t level, double hp,
                            double max_hp, std::uint32_t order_key, bool order_flag);
command_t update_valet_panel(interface_t& stage, std::int32_t unit, double hp, double max_hp);
command_t update_valet_gauge(interface_t& stage, std::int32_t linked, double hp, double max_hp);
command_t set_valet_panel_level(interface_t& stage, std::int32_t unit, std::int32_t level);
command_t set_valet_level(interface_t& stage, std::int32_t linked, std::int32_t level);
command_t relocate_valets(interface_t& stage);

// Captions, screen effects and pop-ups.
command_t show_caption(interface_t& stage, const std::u16string& text, std::shared_ptr<const void> keep, bool wide);
command_t show_caption_ex(interface_t& stage, const std::u16string& text, const std::u16string& second,
                          std::shared_ptr<const void> keep);
command_t scope(interface_t& stage, std::int32_t size, std::weak_ptr<void> holder, bool shown);
command_t loss(interface_t& stage, bool on, bool immediate);
command_t dark(interface_t& stage, float level, std::uint32_t key);
command_t miasma(interface_t& stage, std::int32_t level, bool immediate);
command_t alert(interface_t& stage, bool on);
command_t anacoustic(interface_t& stage, bool on);
command_t pop_exclamation(interface_t& stage, horizontal_t<int> cell);
// The pop-up of the unit's item record over the cell, in the style of the
// kind, without a follow-up effect.
command_t pop_item(interface_t& stage, std::int32_t unit, horizontal_t<int> cell, std::int32_t kind);
// The status icon of bits 20 to 23 of the status over the cell.
command_t pop_status(interface_t& stage, std::int32_t status, horizontal_t<int> cell);
command_t pop_picture(interface_t& stage, horizontal_t<int> cell);
// A picture of the kind (1: the picture of `pop_picture`) over the unit's
// cell, or over the area's first cell when the unit has no actor; other
// kinds show nothing.
command_t pop_image(interface_t& stage, std::int32_t unit, h_rect_t<int> area, std::int32_t kind);
// The race's small figure over the cell, for a model or sprite race.
command_t pop_race(interface_t& stage, std::int32_t race_id, horizontal_t<int> cell);
command_t reset_ripples(interface_t& stage, std::int32_t kind);
// The race's figure at the position for the duration (see
// `cockpit_t::satellite`).
command_t satellite(interface_t& stage, std::int32_t race, const D3DXVECTOR3& position, float angle,
                    const std::string& motion, std::int32_t face, double duration, double fade_in, double fade_out);

// The stage's marker mode: bits that show whole marker kinds at once.
command_t set_marker_mode(interface_t& stage, std::int32_t mode);
// The floor marks the listed cells seen on its radar picture; numbers off
// the floor stand for no cell. Nothing without a floor.
command_t touch_radar(interface_t& stage, std::vector<stratum::grid_no> cells);
// The stage's world effect: its token, made once while it lives, inverts
// the field's colours, and every effect actor inverts and holds still
// while it lives, including those added later. The function receives the
// token; the effect ends when its last holder lets it go.
command_t the_world(interface_t& stage, std::function<void(std::shared_ptr<const void>)> hand_over);
// The world effect while time stands still in the battle: the battle holds
// the token until time runs again; when it already runs, the effect ends
// with the command.
command_t the_world_of(interface_t& stage, battle::system_t* battle);
// The unit's effect actor takes the object along without freezing: while
// it is the newest object taken along, the actor shows its own colours.
command_t attach_object(interface_t& stage, std::int32_t unit, std::shared_ptr<const void> object);
// The lasting effects and the pre-run auras jump one second ahead at once.
command_t fast_forward_effects(interface_t& stage);
// 0: the playing track is remembered for the dungeon and the music fades
// out over 0.3 s; 1: the music stops; 2: the music stops and the
// remembered track, if any, starts again. Other modes do nothing.
command_t music_mode(interface_t& stage, std::int32_t mode);

}  // namespace hud_command
}  // namespace tobiro::Interface
