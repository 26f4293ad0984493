// What happens after each action of the player: the floor objects on the
// cells the player entered are handled one a frame (traps spring, exits
// ask before the floor is left), then the turn ends and an automatic save
// is marked due.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/controller/main.h"
#include "battle/controller/turn_helpers.h"
#include "battle/act/effect_flight_parts.h"
#include "battle/logic/actions/action.h"
#include "battle/logic/actions/action_serial.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/engine/use_skill.h"
#include "battle/stage/actor_speech.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/one_shots.h"
#include "battle/stage/stage_math.h"
#include "battle/stage/stage_interface.h"
#include "battle/system/battle_saves.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "battle/unit/unit_base.h"
#include "dungeon/grid.h"
#include "game_data/interface/msgbox.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"
#include "game_data/text/bt_text.h"
#include "runtime/driver.h"
#include "runtime/skip_input.h"

namespace tobiro::battle {

namespace {

// Each call of post_action_step runs one of these states, and the number then grows by one:
// collecting the objects, handling them, ending the turn, finishing, idle. handle_state repeats
// until its list is empty, and a trap skill that moves the player sends the sequence back to
// collect_state. The order of the values matters, because the step advances by plain increment and
// treats everything from idle_state up as nothing to do.
constexpr std::int32_t collect_state = 0;
constexpr std::int32_t handle_state = 1;
constexpr std::int32_t turn_end_state = 2;
constexpr std::int32_t finish_state = 3;
constexpr std::int32_t idle_state = 4;

// Floor-object kinds of the traps, and the byte-71 flags of their records.
constexpr std::int32_t first_trap_kind = 3;
constexpr std::int32_t hidden_trap_kind = 4;
constexpr std::int32_t lasting_trap_kind = 5;
constexpr std::int32_t last_trap_kind = 12;
constexpr std::uint8_t reveal_flag = 0x01;
// Consuming wins over revealing: a record with both bits (0x03) has its trap removed and never
// reaches the reveal branch.
constexpr std::uint8_t consume_flag = 0x02;
constexpr std::uint8_t exit_pause_flag = 0x04;
// An object with this bit is passed over when floor objects are handled, and it does not stop
// pick_up_in_area either.
constexpr std::uint8_t never_handled_flag = 0x08;
constexpr double exit_pause_seconds = 0.8;
// The player's voice line when an exit pauses after its effect.
constexpr std::int32_t exit_voice = 13;

// Action types of a trap record.
constexpr std::int32_t no_action = 0;
constexpr std::int32_t skill_action = 1;
constexpr std::int32_t exit_action = 2;
constexpr std::int32_t named_exit_action = 3;
constexpr std::int32_t named_exit_with_skill = 4;
constexpr std::int32_t inert_action = 5;
constexpr std::int32_t other_inert_action = 7;

// The exit codes whose question and log lines are their own.
constexpr std::int32_t upward_exit = std::int32_t(0x80000003u);
// The codes are written unsigned because their top bit is set; as std::int32_t this one is
// -2147483641, so exit codes must be compared as signed values.
constexpr std::int32_t other_upward_exit = std::int32_t(0x80000007u);
constexpr std::int32_t far_exit = std::int32_t(0x80000008u);

// A named exit opens with this sound.
constexpr char16_t named_exit_sound[] = u"sc183";

// A partner's warning: her figure beside the player and her voice line
// (which a player down or under condition 0x24000005 does not hear).
constexpr float support_distance = 1.5f;
constexpr char support_motion[] = "SUPPORT";
constexpr double support_seconds = 0.625;
constexpr double support_fade_in = 0.2;
constexpr double support_fade_out = 0.3;
constexpr std::int32_t support_voice = 39;
constexpr std::int32_t condition_no_voice = 0x24000005;

// The latest result of a floor left through an exit.
constexpr std::int32_t left_by_exit = 4;

// Battle texts.
constexpr std::uint32_t item_text_group = 114;
constexpr std::uint32_t trap_text_group = 115;
constexpr std::uint32_t hidden_trap_text_group = 116;
constexpr std::uint32_t unnoticed_trap_text = 128;
constexpr std::uint32_t exit_log_text = 139;
constexpr std::uint32_t upward_exit_log_text = 140;
constexpr std::uint32_t far_exit_log_text = 171;
constexpr std::uint32_t named_exit_question = 29;
constexpr std::uint32_t named_exit_answer = 30;

// The player's action presentation of a springing trap: only the motion,
// no use behind it.
std::shared_ptr<act::order_t> spring_action(const unit::unit_t& player, std::int32_t motion)
{
  // Static because the action receives its address and may still be held after this function has
  // returned.
  static const info::skillinf_t no_skill{};
  const std::uint8_t mode = 0;
  auto action = std::make_shared<act::action_t>(player, 0, false, nullptr, &mode, &no_skill, 0);
  action->user_subject = std::move(*logic::make_subject(player));
  action->motion_id = motion;
  return action;
}

bool is_trap_kind(std::int32_t kind)
{
  // The kinds are no range: 3, 4, 5 and 12 pass, while 6 to 11 do not.
  return kind == first_trap_kind || kind == hidden_trap_kind || kind == lasting_trap_kind || kind == last_trap_kind;
}

// The question and the yes label of an exit of the code.
std::pair<std::uint32_t, std::uint32_t> exit_question_texts(std::int32_t code)
{
  // A question and its yes label are neighbouring texts, so code 0x80000008 gives 25 and 26, and a
  // code without words of its own gives 21 and 22.
  if (code == upward_exit || code == other_upward_exit) return {23, 24};
  if (code == far_exit) return {25, 26};
  return {21, 22};
}

std::uint32_t exit_log_text_of(std::int32_t code)
{
  if (code == upward_exit || code == other_upward_exit) return upward_exit_log_text;
  if (code == far_exit) return far_exit_log_text;
  return exit_log_text;
}

std::int32_t cell_number(std::int32_t x, std::int32_t y) { return std::int32_t(grid_no_of(horizontal_t<int>{x, y})); }

}  // namespace

void step_context_t::add(std::uint32_t id, const std::u16string& name, int tag)
{
  // Every non-empty variant of the text becomes a log line, and the first one stored carries the
  // mark that drop_object_lines looks for. Variants "", "A", "B" store A with the mark and B
  // without; the empty one must not use up the mark.
  const std::uint32_t count = bt_text_variant_count(id);
  bool first = true;
  for (std::uint32_t index = 0; index < count; ++index) {
    bt_message_t message = bt_text_plain(id, index);
    bt_text_replace_tag(message, tag, name.c_str(), tag == bt_tag_item ? bt_colour_item : bt_colour_trap);
    if (message.body.empty()) continue;
    lines.push_back({message.body, first});
    first = false;
  }
}

void step_context_t::drop_object_lines()
{
  // Pops from the back up to and including a marked line, which takes off the group added last.
  // With A (first), B, C (first), D, the lines D and C go, and A and B stay.
  while (!lines.empty()) {
    const bool first = lines.back().first;
    lines.pop_back();
    if (first) return;
  }
}

void underfoot_t::enter_cell(std::int32_t x, std::int32_t y, bool fresh)
{
  // A cell entered again moves to the end with its new fresh flag, so the list holds it once and
  // its objects are not collected twice.
  std::erase_if(entered_cells_, [&](const entered_cell_t& e) { return e.x == x && e.y == y; });
  entered_cells_.push_back({x, y, fresh});
}

void underfoot_t::post_action_step()
{
  // A serial is taken on every call, even when the sequence is idle and the step returns right
  // after.
  logic::take_action_serial();
  if (post_action_state_ >= idle_state) return;
  const std::int32_t state = post_action_state_;
  // The sequence moves on by one however the step is left, an exception
  // included, unless the step set the state itself.
  struct advance_t {
    std::int32_t& state;
    bool armed = true;
    ~advance_t()
    {
      // The state is read through the reference at scope exit, so a branch that assigned a state
      // itself must disarm this first or its value would be raised by one.
      if (armed) ++state;
    }
  } advance{post_action_state_};
  unit::unit_t* player = player_unit_of(system);
  if (state == collect_state) {
    if (!player) {
      entered_cells_.clear();
    } else {
      const std::int32_t cell = cell_number(player->cell.x, player->cell.y);
      if (cell != last_player_cell_) {
        // Remembered even when the entry is skipped below; otherwise the next collection would
        // still see a new cell and handle its objects. The skip value serves once and is cleared
        // on use.
        last_player_cell_ = cell;
        if (data::get_integer_value(data::skip_entered_cell_entry) != 0)
          data::set_integer_value(data::skip_entered_cell_entry, 0);
        else
          enter_cell(player->cell.x, player->cell.y, true);
      }
      lowers_t found;
      for (const entered_cell_t& entered : entered_cells_)
        for (const auto& [key, object] : system.registry.lowers())
          if (object && object->cell.x == entered.x && object->cell.y == entered.y)
            found.push_back({object, entered.fresh});
      entered_cells_.clear();
      // Traps before items: the greater kind first.
      std::stable_sort(found.begin(), found.end(), [](const pending_lower_t& a, const pending_lower_t& b) {
        const std::shared_ptr<lower_t> first = a.object.lock(), second = b.object.lock();
        const std::int32_t kind_a = first && first->record ? first->record->type : 0;
        const std::int32_t kind_b = second && second->record ? second->record->type : 0;
        return kind_a > kind_b;
      });
      pending_lowers_ = std::move(found);
    }
  } else if (state == handle_state) {
    // With the list emptied the loop does not run, and the armed advance carries the sequence on
    // to the end of the turn.
    if (!player) pending_lowers_.clear();
    while (!pending_lowers_.empty()) {
      const pending_lower_t entry = pending_lowers_.front();
      // The entry was copied and is removed before it is handled, because trigger_trap may clear
      // the whole list.
      pending_lowers_.erase(pending_lowers_.begin());
      const std::shared_ptr<lower_t> object = entry.object.lock();
      // An object gone since it was collected ends the round: the state advances, and entries
      // still waiting make turn_end_state leave the finish to finish_state, one step later.
      if (!object) break;
      if (!object->record || (object->record->flags71 & never_handled_flag)) continue;
      const std::int32_t kind = object->record->type;
      auto* trap = is_trap_kind(kind) ? dynamic_cast<ltrap_t*>(object.get()) : nullptr;
      auto* item = dynamic_cast<litem_t*>(object.get());
      // Skipping an object costs no frame; the loop goes on until it has handled one or the list
      // is empty.
      if (!trap && !item) continue;
      step_context_t texts;
      if (item) {
        texts.add(item_text_group, object->name(), bt_tag_item);
        // An item on a cell not freshly entered, or met while input is being skipped, is still
        // named in the log but stays where it lies.
        if (entry.fresh && !core::skip_input_state()) pick_up_item(*item, *player, texts);
      } else {
        texts.add(kind == hidden_trap_kind ? hidden_trap_text_group : trap_text_group, object->name(), bt_tag_trap);
        // On a cell not freshly entered, kinds 3 and 12 are only named in the log; the hidden and
        // lasting kinds are still triggered there.
        if (entry.fresh || kind == hidden_trap_kind || kind == lasting_trap_kind)
          trigger_trap(*trap, *player, texts, !entry.fresh);
      }
      // Logged only after the handling, since trigger_trap may replace the object's lines or add
      // one for an exit.
      for (const step_context_t::line_t& line : texts.lines) system.parts.cockpit->log(line.text);
      // Keeps the state for the next call, so the next object gets its own frame. It also
      // preserves the collect_state that trigger_trap sets after a skill moved the player.
      advance.armed = false;
      break;
    }
  } else if (state == turn_end_state) {
    // The turn procedure ends the other units' turns itself; what is left
    // is the finish, at once unless objects still wait.
    if (pending_lowers_.empty()) {
      advance.armed = false;
      post_action_state_ = idle_state;
      finish_post_action();
    }
  } else if (state == finish_state) {
    finish_post_action();
  }
}

turn::pick_up_result_t underfoot_t::pick_up_in_area(const unit_t& player)
{
  // The area is half-open: left and top belong to it, right and bottom do not. One object in it
  // that is no item and is not flagged as never handled makes the method return at once with the
  // third member true, before anything is taken or the cell is remembered.
  const h_rect_t<int> area = player.footprint();
  std::vector<std::shared_ptr<litem_t>> found;
  for (const auto& [key, object] : system.registry.lowers()) {
    if (!object || object->cell.x < area.left || object->cell.x >= area.right || object->cell.y < area.top ||
        object->cell.y >= area.bottom)
      continue;
    if (auto item = std::dynamic_pointer_cast<litem_t>(object))
      found.push_back(std::move(item));
    else if (!object->record || !(object->record->flags71 & never_handled_flag))
      return {{}, {}, true};
  }
  const std::int32_t cell = cell_number(player.cell.x, player.cell.y);
  if (found.empty() || cell == last_player_cell_) return {};
  // Shared with the collect step of post_action_step: a cell dealt with here no longer counts as
  // newly entered there. It is written only when items were found, so an empty area leaves that
  // step unaffected.
  last_player_cell_ = cell;
  turn::pick_up_result_t result;
  const bool skip = core::skip_input_state();
  for (std::shared_ptr<litem_t>& item : found) {
    // A negative result means the item was not taken. It then goes to the left list and stays in
    // the registry; only picked items are erased from it.
    if (skip || take_item(*item, player) < 0) {
      result.left.push_back(std::move(item));
      continue;
    }
    std::erase_if(system.registry.lowers(), [&](const auto& entry) { return entry.second == item; });
    result.picked.push_back(std::move(item));
  }
  return result;
}

void underfoot_t::finish_post_action()
{
  // Clears a skip that was not used up, so that it cannot swallow a cell entered during a later
  // action.
  data::set_integer_value(data::skip_entered_cell_entry, 0);
  request_autosave(false, false);
}

// Settles the action first, then shows the trap, removes or reveals it, runs its skill, and last
// opens the exit question. The result is that question's box, and is empty for whatever does not
// lead to an exit.
std::weak_ptr<void> underfoot_t::trigger_trap(ltrap_t& trap, unit::unit_t& player, step_context_t& texts,
                                              bool unnoticed)
{
  if (!trap.record) return {};
  std::int32_t action = trap.record->value_word;
  // Inert traps return before any presentation or flag is applied, so they are neither shown nor
  // consumed; their log lines remain.
  if (action == inert_action || action == other_inert_action) return {};
  bool noticed = true;
  trap_reaction_t reaction;
  if (trap.record->type == hidden_trap_kind) {
    if (unnoticed) {
      texts.drop_object_lines();
      texts.add(unnoticed_trap_text, trap.name(), bt_tag_trap);
    }
    // An unnoticed trap skips the hidden_trap_springs call, so its reaction keeps the defaults. In
    // both cases the action is dropped, yet the consume and reveal flags below still apply.
    if (unnoticed || !hidden_trap_springs(player, texts, reaction)) {
      noticed = false;
      action = no_action;
    }
  }
  // Worked out after the action may have been dropped, so a hidden trap that did not spring gets
  // no exit pause, voice or question.
  const bool exit = action == exit_action || action == named_exit_action || action == named_exit_with_skill;
  double pause = 0.0;
  if (exit && (trap.record->flags71 & exit_pause_flag)) {
    pause = exit_pause_seconds;
    // Replaces any voice that hidden_trap_springs chose.
    reaction.voice = exit_voice;
  }
  // A hidden trap passed unnoticed shows nothing; one the player noticed
  // shows how she got past it.
  if (trap.record->type != hidden_trap_kind || !unnoticed) present_trap_spring(trap, player, reaction, pause);
  if (trap.record->flags71 & consume_flag) {
    if (iface) iface->driver()->push(iface->erase_actor(trap.id));
    // The trap leaves the registry but is still read below for its record, name and number. The
    // caller must hold a shared pointer to it, as post_action_step does with its local object.
    std::erase_if(system.registry.lowers(), [&](const auto& entry) { return entry.second.get() == &trap; });
    system.registry.count_lower_change();
  } else if (trap.record->flags71 & reveal_flag) {
    trap.ext = false;
    if (iface) iface->driver()->push(iface->ignite(trap.id, true, false));
  }
  if (action == skill_action || action == named_exit_with_skill) {
    // A trap that moved the player ends this round of floor objects; the
    // cell she lands on is collected afresh.
    if (trap_skill(trap, player) < 0 && action == skill_action) {
      pending_lowers_.clear();
      post_action_state_ = collect_state;
    }
  }
  if (!noticed || !exit) return {};
  if (iface && (action == named_exit_action || action == named_exit_with_skill))
    iface->driver()->push(iface->end_regard())->push(iface->play_se(named_exit_sound, 1.0f));
  return take_exit(trap, player, texts);
}

std::int32_t underfoot_t::trap_skill(ltrap_t& trap, unit::unit_t& player)
{
  // The trap's record shares its id with the skill it sets off.
  const info::skillinf_t* skill = data::find_skillinf(trap.record->id);
  const auto found = system.registry.units().find(player.id);
  const auto user =
      found == system.registry.units().end() ? nullptr : std::dynamic_pointer_cast<unit::unit_t>(found->second);
  // Returning 0 reads as "not moved" to trigger_trap, so a trap without a matching skill, or a
  // player no longer registered, lets the round go on.
  if (!skill || skill->skill_id != trap.record->id || !user) return 0;
  // The trap's id marks the use as the trap's (no reactions, no follow-up,
  // the trap stays in sight when the map is forgotten); the override lets
  // the skill's effects reach the player, whom it is set off on.
  logic::order_list_t orders;
  const std::int32_t result = logic::use_skill_record(orders, user, skill, 0, trap.record->id, true);
  if (!orders.empty()) hub.play(orders);
  return result;
}

void underfoot_t::present_trap_spring(const ltrap_t& trap, const unit::unit_t& player, const trap_reaction_t& reaction,
                                      double pause)
{
  if (!iface) return;
  std::shared_ptr<driver::node_t> tail;
  // The first node goes to the driver and each later one onto the result of the push before, so
  // voice, partner, effect and pause form one chain in call order.
  const auto then = [&](std::shared_ptr<driver::node_t> node) {
    tail = tail ? tail->push(std::move(node)) : iface->driver()->push(std::move(node));
  };
  const std::int32_t motion = trap.record->kind_bits;
  if (reaction.effect && motion != 0) hub.play({spring_action(player, motion)});
  // The wait belongs to the voice: without a voice, or without a player record to name the
  // speaker, it is not queued either.
  if (reaction.voice != 0 && player.record) {
    if (reaction.wait > 0.0) then(iface->make_wait_time(reaction.wait));
    then(iface->speak_list({Interface::voice_candidate_t{player.record->id, 0, reaction.voice}}, {}));
  }
  if (reaction.partner != 0) {
    // The partner jumps in beside the player, behind her back, and the
    // player's next command waits until she is gone.
    act::satellite_t support;
    support.race = reaction.partner;
    // Directions count eighths of a turn, and half a turn is added to get behind her. Direction 2
    // gives 1.571 + 3.142 = 4.712 radians.
    const float angle = float(player.dir) * 6.2831855f * 0.125f + 3.1415927f;
    const world_point centre = rect_to_world(player.footprint());
    const D3DXVECTOR3 offset = Interface::polar_point(angle, 0.0f, support_distance);
    support.position = {centre.x + offset.x, centre.y + offset.y, centre.z + offset.z};
    support.angle = angle;
    support.motion = support_motion;
    support.duration = support_seconds;
    support.fade_in = support_fade_in;
    support.fade_out = support_fade_out;
    Interface::interface_t* stage = iface;
    // The callback runs after this function has returned, so it captures the stage pointer and the
    // support data by value.
    then(iface->callback_function([stage, support] { act::satellite_shower()->show(*stage, support); }));
    if (player.hp() >= 1.0 && !player.has_condition(condition_no_voice))
      then(iface->speak_list({Interface::voice_candidate_t{reaction.partner, 0, support_voice}}, {}));
    // The controller is held weakly because it may be gone when the node runs; the hold is then
    // skipped. It starts with the callback, not now, and lasts as long as the partner's figure.
    then(iface->callback_function([held = std::weak_ptr<controller_t>(system.lifecycle.controller())] {
      if (auto* controller = dynamic_cast<main_t*>(held.lock().get())) controller->holds.hold_input(support_seconds);
    }));
  }
  const std::int32_t effect = trap.record->initial_stack;
  // Without an effect the pause is dropped too, since it is queued only behind the effect.
  if (!reaction.effect || effect == 0) return;
  // The trap's single cell as a half-open rectangle: cell (4, 7) gives 4, 7, 5, 8.
  const h_rect_t<int> from{trap.cell.x, trap.cell.y, trap.cell.x + 1, trap.cell.y + 1};
  then(Interface::play_singly(*iface, effect, from, player.id, player.footprint()));
  if (pause > 0.0) then(iface->make_wait_time(pause));
}

std::weak_ptr<void> underfoot_t::take_exit(ltrap_t& trap, unit::unit_t&, step_context_t& texts)
{
  const std::int32_t action = trap.record->value_word;
  const std::int32_t code = trap.no;
  // Written for every exit, so that a 1 from an earlier exit does not remain for one without a
  // skill.
  data::set_integer_value(data::pending_advance_entry, action == named_exit_with_skill ? 1 : 0);
  std::weak_ptr<void> box;
  if (action != named_exit_action && action != named_exit_with_skill) {
    const auto [question, yes_label] = exit_question_texts(code);
    // Only the code is captured, because a consumed trap may no longer exist when the answer
    // comes.
    box = ask(bt_text_plain(question).body, bt_text_plain(yes_label).body, [code](bool yes) {
      if (yes) leave_floor(code);
    });
    texts.add(exit_log_text_of(code), trap.name(), bt_tag_trap);
  } else {
    bt_message_t question = bt_text_plain(named_exit_question);
    bt_text_replace_tag(question, bt_tag_trap, trap.name().c_str(), bt_colour_trap);
    // The answer is ignored: closing this box leaves the floor whatever was chosen, unlike the
    // plain exit above, where only yes does.
    box = ask(question.body, bt_text_plain(named_exit_answer).body, [code](bool) { leave_floor(code); });
  }
  // If the hub does not adopt the box, the floor is left at once without waiting for an answer,
  // for plain and named exits alike.
  if (!hub.adopt_modal(box, true)) leave_floor(code);
  return box;
}

void underfoot_t::leave_floor(std::int32_t code)
{
  data::result_record_t& result = data::result_section_get();
  // -1 stands for an undecided battle and the first decision holds: a result already stored is not
  // overwritten by an exit.
  if (result.latest_result != -1) return;
  data::game_data_store().result.mark_changed();
  result.latest_result = left_by_exit;
  result.latest_value = code;
}

std::weak_ptr<void> underfoot_t::ask(const std::u16string& text, const std::u16string& yes_label,
                                     std::function<void(bool)> on_answer)
{
  // The callback needs the box, which exists only once make_query_msgbox returns, so both share
  // this holder that is filled afterwards. It holds the box weakly, so the callback does not keep
  // its own box alive.
  auto made = std::make_shared<std::weak_ptr<Interface::query_msgbox_t>>();
  *made = Interface::make_query_msgbox(
      system, text, yes_label,
      [made, on_answer = std::move(on_answer)] {
        const std::shared_ptr<Interface::query_msgbox_t> box = made->lock();
        // A box that is already gone counts as a no.
        if (on_answer) on_answer(box && box->answer);
      },
      true);
  return *made;
}

}  // namespace tobiro::battle
