// The developer console: a developer holding the Control key types a
// command word anywhere in the window and the running battle changes.
// Every command writes the battle's state line to the log. It works only
// while the developer setting is on, so that players cannot end battles
// by typing.
#include <cctype>
#include <cfloat>
#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/input/di_application.h"
#include "battle/controller/console/battle_console.h"
#include "battle/controller/console/dump_text.h"
#include "battle/controller/console/state_dump.h"
#include "battle/controller/main.h"
#include "battle/controller/turn_helpers.h"
#include "battle/hud/hud_commands.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_interface.h"
#include "battle/system/battle_system.h"
#include "battle/system/floor_detection.h"
#include "battle/turn/callbacks/order_sinks.h"
#include "battle/turn/procedure/condition_orders.h"
#include "battle/turn/orders/turn_end.h"
#include "battle/unit/condition_edits.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit_base.h"
#include "foundation/log.h"
#include "game_data/bt_config.h"
#include "game_data/keys/key_input.h"
#include "game_data/record_queries.h"
#include "game_data/records/floor_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/item_record.h"
#include "game_data/levels.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/status_section.h"
#include "game_data/store/valet_growth.h"
#include "game_data/store/valet_hp.h"
#include "game_data/store/valet_rules.h"
#include "game_data/store/valet_section.h"
#include "game_data/store/value_tables.h"
#include "platform/input/virtual_keys.h"
#include "runtime/driver.h"
#include "runtime/ui_sound.h"
#include "script/system_flags.h"
#include "shell/settings.h"
#include "shell/window_proc.h"

namespace tobiro::battle {

namespace {

// The keyboard state keeps the left and right Control keys apart, never
// the plain Control code; the right key counts as the other side of the left.
constexpr std::uint16_t modifier_key = vk::LCONTROL;
constexpr char floor_suffix = 'f';
// More digits than a dungeon has floors are not a floor number.
constexpr std::size_t max_floor_digits = 4;
// A floor record's id is dungeon * 1000 + floor - 1, so id 12034 is floor 35 of dungeon 12.
constexpr std::int32_t floors_per_dungeon = 1000;
constexpr std::int32_t next_floor = static_cast<std::int32_t>(0x80000001u);
constexpr std::int32_t skipped_floor = static_cast<std::int32_t>(0x80000002u);
constexpr std::int32_t mp_cap_step = 2;
constexpr std::int32_t lowest_mp_cap = 2;
constexpr std::int32_t default_max_level = 99;
// The valet cap from the data is held to this: 80 stays 80, 120 becomes 99.
constexpr std::int32_t max_valet_level = 99;
constexpr float full_dp = 32767.0f;
constexpr std::uint32_t boss_bit = 0x200;
constexpr std::int32_t bonus_item_record = 0x6000004;
// The difficulty's flag that fixes the levels of its dungeon.
constexpr std::uint8_t levels_fixed_flag = 0x40;

// These numbers go into the result's latest_result, where -1 means that the battle is still
// undecided; battle_console_t::run depends on that.
enum class end_code { defeat = 3, flee = 1, leave = 2, advance = 4 };

constexpr int right_button = 1;
constexpr std::uint16_t pad_cancel_button = 2;

// The command words; the lengths of the letters are fixed, the letters
// are not. No word holds another, so typing one never fires another on
// the way.
namespace word {
constexpr const char* dump = "dmp";
constexpr const char* defeat = "lose";
constexpr const char* flee = "run";
constexpr const char* leave = "out";
constexpr const char* advance = "next";
constexpr const char* victory = "win";
constexpr const char* saving = "save";
constexpr const char* clear_conditions = "cleanse";
constexpr const char* path = "trail";
constexpr const char* heal = "heal";
constexpr const char* max_levels = "lvmx";
constexpr const char* near_death = "dying";
constexpr const char* valets_near_death = "vfaint";
constexpr const char* drain_mp = "mpzero";
constexpr const char* drain_dp = "dpzero";
constexpr const char* drain_tp = "tpzero";
constexpr const char* raise_mp_cap = "mpup";
constexpr const char* lower_mp_cap = "mpdn";
constexpr const char* bonus_item = "bonusprize";
constexpr const char* replace_items = "itm";
constexpr const char* replace_traps = "trp";
constexpr const char* level_up = "lvu";
constexpr const char* level_down = "lvd";
// The short forms count only after one of the long forms has armed them, and only while Control is
// up.
constexpr const char* level_up_again = "lu";
constexpr const char* level_down_again = "ld";
}  // namespace word

// The radar words: the first switches every reveal, the others one bit
// each (floor map, units, portals, traps, founts, items).
constexpr const char* radar_words[] = {"rdr", "rmap", "rfoes", "rportal", "rtrap", "rfount", "ritem"};

std::string tag_of(const char* command)
{
  std::string tag = "@";
  for (const char* c = command; *c; ++c) tag.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(*c))));
  return tag;
}

void log_line(std::u16string_view text)
{
  if (logging_enabled.load() != 0) WriteLogLine(std::u16string(text).c_str(), true);
}

void play(const char16_t* sound) { ui_sound::play(sound); }

// Take the record from here when writing, so that the section is marked as changed; code that only
// reads calls result_section_get directly.
data::result_record_t& result_for_change()
{
  data::game_data_store().result.mark_changed();
  return data::result_section_get();
}

// The floor number typed just before the jump suffix; none when the text
// does not end in digits and the suffix, or in too many digits.
std::optional<std::int32_t> typed_floor_number()
{
  // For abc12F the scan walks back from the suffix over 2 and 1 and gives 12. A lone f has no
  // digits and gives none, and the limit of four digits keeps stoi within range.
  const std::string& text = typed_characters();
  if (text.empty() || std::tolower(static_cast<unsigned char>(text.back())) != floor_suffix) return std::nullopt;
  const std::size_t end = text.size() - 1;
  std::size_t begin = end;
  while (begin > 0 && std::isdigit(static_cast<unsigned char>(text[begin - 1]))) --begin;
  if (begin == end || end - begin > max_floor_digits) return std::nullopt;
  return std::stoi(text.substr(begin, end - begin));
}

floor_words_t words_of(const info::floorinf_t& record)
{
  // The shift binds before the or: role sits in the low bits and state_bits from bit 8 up, so role
  // 0 with state_bits 2 gives 0x200.
  return {record.floor_no, static_cast<std::uint16_t>(record.role | record.state_bits << 8)};
}

// The record of floor n of the current dungeon; null when the current
// floor is not a normal one or the dungeon has no such floor.
const info::floorinf_t* jump_target(const system_t& system, std::int32_t n)
{
  const info::floorinf_t* current = system.strata.floor_state().record;
  if (!current) return nullptr;
  // Read as signed, the word is negative when bit 15 is set, which is bit 7 of state_bits; a
  // non-zero low byte comes from the role. Either one rules the jump out.
  const auto type_word = static_cast<std::int16_t>(words_of(*current).type_word);
  if (type_word < 0 || (type_word & 0xFF) != 0) return nullptr;
  const std::int32_t dungeon = current->id / floors_per_dungeon;
  if (dungeon < 0) return nullptr;
  std::int32_t id = 0;
  // The builtins answer true on overflow. From id 12003, floor 5 gives 12 * 1000 + 4 = 12004.
  if (__builtin_mul_overflow(dungeon, floors_per_dungeon, &id) || __builtin_add_overflow(id, n - 1, &id))
    return nullptr;
  const std::span<const info::floorinf_t> found = find_floor_record(id);
  // The first record found has to carry the exact id, and the id has to stay in the same dungeon:
  // floor 1500 asked for in dungeon 12 gives 13499, which belongs to dungeon 13.
  if (found.empty() || found.front().id != id || id / floors_per_dungeon != dungeon) return nullptr;
  return &found.front();
}

// Built anew for each poll, so nothing kept here outlasts one run. A command changes the battle's
// data first and then, if there is a presentation, pushes the HUD nodes that show it.
class console_t {
 public:
  console_t(main_t& controller, inputter::state_t& state)
      : self_(controller), system_(controller.system()), iface_(controller.iface()), state_(state)
  {
  }

  // True when the controller removed itself.
  bool run()
  {
    // A command that makes the controller leave returns true at once, as no later step may use the
    // controller then; the others fall through to the restore at the end.
    if (code_down(kKeyboardDevice, modifier_key, true)) {
      if (floor_jump()) return true;
      if (typed_word_matches(word::dump)) {
        dump_battle_state(system_, tag_of(word::dump).c_str());
        dump_complete(system_);
        play(u"se001");
      }
      if (end_battle(word::defeat, end_code::defeat) || end_battle(word::flee, end_code::flee) ||
          end_battle(word::leave, end_code::leave) || end_battle(word::advance, end_code::advance))
        return true;
      if (victory()) return true;
      saving_permission();
      radar();
      if (typed_word_matches(word::clear_conditions)) clear_conditions();
      if (typed_word_matches(word::heal)) {
        dump_battle_state(system_, tag_of(word::heal).c_str());
        restore_ = true;
      }
      if (typed_word_matches(word::max_levels)) {
        dump_battle_state(system_, tag_of(word::max_levels).c_str());
        max_levels();
      }
      vital_commands();
      mp_cap(word::raise_mp_cap, mp_cap_step);
      mp_cap(word::lower_mp_cap, -mp_cap_step);
      floor_items();
      if (typed_word_matches(word::path)) path();
      level_word(word::level_up, 1);
      level_word(word::level_down, -1);
    } else if (self_.console.level_words_armed()) {
      // The armed state is kept in self_.console because this object is gone by the next poll.
      level_word(word::level_up_again, 1);
      level_word(word::level_down_again, -1);
    }
    // Restoring waits until the level commands are done, so the values fill to the maxima of the
    // new level, and a poll with two such commands restores only once.
    if (restore_) restore();
    return false;
  }

 private:
  unit::unit_t* player() { return player_unit_of(system_); }

  // The HUD shows the change once the presentation gets to it.
  void show(const std::shared_ptr<driver::node_t>& command)
  {
    if (iface_ && command) iface_->driver()->push(command);
  }
  void show_player_hp(const unit::unit_t& unit)
  {
    // The show methods read the current values back from the unit or the party instead of taking
    // them as arguments, so they have to be called after the change.
    if (iface_) show(Interface::hud_command::update_pc_gauge(*iface_, unit.hp_capped(), unit.max_hp(), false));
  }
  void show_valet_hp(const unit::unit_t& valet)
  {
    if (iface_) show(Interface::hud_command::update_valet_gauge(*iface_, valet.id, valet.hp_capped(), valet.max_hp()));
  }
  void show_mp()
  {
    if (iface_) show(Interface::hud_command::update_mp_gauge(*iface_, unit::party_mp(), unit::party_max_mp()));
  }
  void show_tp(const unit::unit_t& unit)
  {
    if (iface_)
      show(Interface::hud_command::update_tp_gauge(*iface_, unit.id, unit::party_tp(), unit::tp_limit(), false));
  }
  void show_dp()
  {
    if (iface_)
      show(Interface::hud_command::update_dp_gauge(*iface_, static_cast<std::int32_t>(unit::party_dp()), false));
  }
  void show_level(const unit::unit_t& unit)
  {
    if (iface_) show(Interface::hud_command::set_pc_level(*iface_, unit.level()));
  }

  void succeed()
  {
    // Clearing accept marks the input as used; battle_console_t::run turns away a state whose
    // accept is false.
    state_.accept = false;
    play(u"se001");
  }

  bool floor_jump()
  {
    const std::optional<std::int32_t> n = typed_floor_number();
    if (!n || *n == 0) return false;
    typed_word_matches(nullptr);
    const info::floorinf_t* target = jump_target(system_, *n);
    // A missing target and a result already holding skipped_floor are both refused, with the
    // result record left untouched.
    if (!target || data::result_section_get().latest_value == skipped_floor) {
      play(u"se003");
      return false;
    }
    dump_text_t line;
    line << u'@' << *n << static_cast<char16_t>(std::toupper(floor_suffix));
    log_line(line.str());
    dump_battle_state(system_, "before");
    dump_text_t after;
    after << u"after ";
    dump_floor_record(after, nullptr, target->id, target->floor_level, words_of(*target));
    log_line(after.str());
    log_line(u"");
    data::result_record_t& result = result_for_change();
    result.latest_result = static_cast<std::int32_t>(end_code::advance);
    result.latest_value = next_floor;
    // The result says only that a next floor follows; which one is stored in
    // requested_floor_entry. Both are written before leave_decided.
    data::set_integer_value(data::requested_floor_entry, target->id);
    succeed();
    self_.leave_decided();
    return true;
  }

  bool end_battle(const char* command, end_code code)
  {
    if (!typed_word_matches(command)) return false;
    state_.accept = false;
    play(u"se001");
    data::result_record_t& result = result_for_change();
    result.latest_result = static_cast<std::int32_t>(code);
    if (code == end_code::defeat) {
      // After a defeat the flag tells whether a unit with boss_bit was still standing. HP can be
      // fractional: 0.4 counts as fallen, 1.0 as standing, and one standing unit is enough.
      result.flag = false;
      for (const auto& [id, unit] : system_.registry.units())
        if (unit && (unit->type_word() & boss_bit) && unit->hp() >= 1.0) result.flag = true;
    }
    if (code == end_code::defeat || code == end_code::advance) result.latest_value = next_floor;
    dump_battle_state(system_, tag_of(command).c_str());
    self_.leave_decided();
    return true;
  }

  // Leaves through the floor's way out when it has one; otherwise every
  // enemy is defeated.
  bool victory()
  {
    if (!typed_word_matches(word::victory)) return false;
    data::result_record_t& stored = data::result_section_get();
    const trap_scan_t way_out =
        system_.population.scan_trap_codes({stored.latest_result, stored.latest_value, nullptr});
    if (way_out.mode != -1) {
      data::result_record_t& result = result_for_change();
      result.latest_result = way_out.mode;
      result.latest_value = way_out.code;
    }
    // stored refers to the record that was just written, so this holds when a way out was found.
    // The console runs only for an undecided battle, so without one the value is still -1.
    if (stored.latest_result != -1) {
      dump_battle_state(system_, tag_of(word::victory).c_str());
      succeed();
      self_.leave_decided();
      return true;
    }
    // Orders come by two roads: those the call returns and those the sink collects while the
    // enemies fall. The sink's are appended, so they stand behind the others in the list.
    act::order_list_t defeats;
    turn::list_order_sink_t sink(system_, defeats);
    act::order_list_t orders = act::defeat_all_enemies(system_, sink);
    orders.insert(orders.end(), defeats.begin(), defeats.end());
    if (orders.empty()) {
      play(u"se003");
      return false;
    }
    dump_battle_state(system_, (tag_of(word::victory) + " massacre").c_str());
    if (iface_) self_.play(orders);
    play(u"se001");
    // False, because the controller has not left; it still has to play the defeats.
    return false;
  }

  // Saving stays off while the battle's script disabled it.
  void saving_permission()
  {
    if (!typed_word_matches(word::saving)) return;
    if (system_.lifecycle.save_disabled()) {
      play(u"se003");
      return;
    }
    const bool on = !GetSystemFlag(SaveEnable);
    SetSystemFlag(SaveEnable, on ? 1 : 0);
    dump_battle_state(system_, (tag_of(word::saving) + (on ? " on " : " off")).c_str());
    play(on ? u"se001" : u"se002");
  }

  void radar()
  {
    for (std::size_t i = 0; i < std::size(radar_words); ++i) {
      if (!typed_word_matches(radar_words[i])) continue;
      detection_state_t& detection = system_.strata.detection();
      std::uint32_t& bits = detection.source_masks[detection_state_t::console_source];
      bool on = false;
      // The first word is a master switch: with any bit set it clears them all, and only from 0
      // does it set them. From 0x4 it goes to 0, and the next use gives 0xFFFFFFFF.
      if (i == 0) {
        on = bits == 0;
        bits = on ? 0xFFFFFFFFu : 0u;
      } else {
        // Word i owns bit i - 1: rtrap is word 4 and flips 0x8.
        const std::uint32_t bit = 1u << (i - 1);
        bits ^= bit;
        on = (bits & bit) != 0;
      }
      // Only the console's own source mask was changed, so the effective mask has to be recomputed
      // before show_reveals passes it to the HUD.
      detection.recompute();
      dump_battle_state(system_, (std::string("@") + radar_words[i] + (on ? " on " : " off")).c_str());
      state_.accept = false;
      play(on ? u"se001" : u"se002");
      show_reveals(detection.effective_mask);
      return;
    }
  }

  // The radar and the markers show the reveal bits; the floor map is
  // revealed or hidden with the first.
  void show_reveals(std::uint32_t bits)
  {
    if (!iface_) return;
    const auto mode = static_cast<std::int32_t>(bits);
    iface_->driver()
        ->push(Interface::hud_command::set_marker_mode(*iface_, mode))
        ->push(iface_->refresh_markers((mode & 1) != 0));
  }

  void vital_commands()
  {
    // The commands in this method succeed even without a player unit; only the change and its
    // display are skipped then.
    if (typed_word_matches(word::near_death)) {
      dump_battle_state(system_, tag_of(word::near_death).c_str());
      if (unit::unit_t* unit = player()) {
        unit->set_hp(1.0, true);
        show_player_hp(*unit);
      }
      succeed();
    }
    if (typed_word_matches(word::valets_near_death)) {
      dump_battle_state(system_, tag_of(word::valets_near_death).c_str());
      if (player())
        for_each_valet([this](unit::unit_t& valet) {
          valet.set_hp(1.0, true);
          show_valet_hp(valet);
        });
      succeed();
    }
    if (typed_word_matches(word::drain_mp)) {
      dump_battle_state(system_, tag_of(word::drain_mp).c_str());
      if (player()) {
        unit::set_party_mp(0);
        show_mp();
      }
      succeed();
    }
    if (typed_word_matches(word::drain_dp)) {
      dump_battle_state(system_, tag_of(word::drain_dp).c_str());
      if (player() && unit::party_dp() > 0.0f) {
        unit::set_party_dp(0.0f);
        show_dp();
      }
      succeed();
    }
    if (typed_word_matches(word::drain_tp)) {
      dump_battle_state(system_, tag_of(word::drain_tp).c_str());
      if (unit::unit_t* unit = player()) {
        unit::set_party_tp(0);
        show_tp(*unit);
      }
      succeed();
    }
  }

  // The party's MP stays what it was, within the old maximum.
  void mp_cap(const char* command, std::int32_t step)
  {
    if (!typed_word_matches(command)) return;
    dump_battle_state(system_, tag_of(command).c_str());
    if (!player()) return;
    const std::int32_t mp = unit::party_mp();
    const std::int32_t cap = data::get_integer_value(data::mp_limit_entry);
    std::int32_t changed = 0;
    // On overflow the limit sticks at the end of the range in the step's direction. Lowering also
    // stops at lowest_mp_cap: 10 becomes 8, but 3 becomes 1 and is lifted to 2.
    if (__builtin_add_overflow(cap, step, &changed)) changed = step > 0 ? INT_MAX : INT_MIN;
    if (step < 0) changed = std::max(changed, lowest_mp_cap);
    data::set_integer_value(data::mp_limit_entry, changed);
    unit::set_party_mp(mp);
    show_mp();
    succeed();
  }

  void floor_items()
  {
    if (typed_word_matches(word::bonus_item)) {
      dump_battle_state(system_, tag_of(word::bonus_item).c_str());
      const unit::unit_t* unit = player();
      const info::unitinf_t* record = data::find_unitinf(bonus_item_record);
      // The tests run left to right, so the record and the cell are read only once both pointers
      // are known to be non-null. The sound then tells whether add_item succeeded.
      const bool placed =
          unit && record && system_.population.add_item(*record, unit->cell, 0, data::item_t(record, 0));
      state_.accept = false;
      play(placed ? u"se001" : u"se003");
    }
    if (typed_word_matches(word::replace_items)) {
      dump_battle_state(system_, tag_of(word::replace_items).c_str());
      system_.population.add_initial_items(false);
      succeed();
    }
    if (typed_word_matches(word::replace_traps)) {
      dump_battle_state(system_, tag_of(word::replace_traps).c_str());
      system_.population.add_initial_traps(false, false);
      succeed();
    }
  }

  void path()
  {
    if (!player() || !self_.targeting.cursor().on_screen) return;
    dump_battle_state(system_, tag_of(word::path).c_str());
    succeed();
  }

  bool levels_fixed() const { return system_.difficulty() && (system_.difficulty()->flags & levels_fixed_flag); }

  // The curable conditions of the player and of its valets go, shown as
  // they go.
  void clear_conditions()
  {
    dump_battle_state(system_, tag_of(word::clear_conditions).c_str());
    act::order_list_t orders;
    const auto clear = [&](unit::unit_t& unit) {
      // The conditions are removed first; the display orders are then made from the ids before and
      // after. The orders of the player and the valets share one list and are played together.
      const unit::condition_edit_t edit = unit::remove_flagged_conditions(unit);
      if (edit.changed)
        turn::present_condition_changes_as_orders(orders, unit, edit.ids_before, unit.condition_ids(), {}, nullptr, 0,
                                                  false);
    };
    if (unit::unit_t* unit = player()) clear(*unit);
    for_each_valet(clear);
    if (!orders.empty() && iface_) self_.play(orders);
    play(u"se001");
  }

  void max_levels()
  {
    // Set before the test for fixed levels, so the word still heals in a dungeon whose levels
    // cannot change.
    restore_ = true;
    if (levels_fixed()) return;
    const std::int32_t top = data::bt_config_int_or(data::config_player_level_cap, default_max_level);
    unit::unit_t* unit = player();
    info::level_result_t changed;
    if (unit) changed = unit->set_level(top);
    // When set_level reports kind 0, the change is applied to the stored player section instead.
    // Both ways report through changed, so the next line redraws the level after either of them.
    if (changed.kind == 0) data::apply_level_change(data::pc_section_for_change(), changed, top, top, false);
    if (unit && changed.kind != 0) show_level(*unit);
    // The roster's valets rise too, those in the battle first.
    const std::int32_t valet_top = std::min(max_valet_level, data::valet_level_cap());
    // Ids the battle loop has handled, so that the roster loop below passes them over. An id is
    // entered even when the level did not change.
    std::vector<std::int32_t> raised;
    for_each_valet([&](unit::unit_t& valet) {
      const std::int32_t id = valet.record ? valet.record->id : 0;
      const auto stored = data::valet_section_get().find(id);
      // The lookup comes before the subscript because subscripting a map creates an entry for an
      // unknown id.
      if (stored == data::valet_section_get().end()) return;
      data::level_state& level = data::valet_section_for_change()[id].level_state;
      info::level_result_t result;
      data::apply_level_change(level, result, valet_top, valet_top, level.level > max_valet_level);
      raised.push_back(id);
      if (result.kind == 0) return;
      // The caches have to go before level() is read for the HUD.
      if (result.kind == 2) valet.drop_caches();
      data::note_valet_best(id);
      if (iface_) show(Interface::hud_command::set_valet_level(*iface_, valet.id, valet.level()));
    });
    for (auto& [id, valet] : data::valet_section_for_change()) {
      if (std::find(raised.begin(), raised.end(), id) != raised.end()) continue;
      info::level_result_t result;
      data::apply_level_change(valet.level_state, result, valet_top, valet_top, false);
      if (result.kind != 0) data::note_valet_best(valet);
    }
  }

  void level_word(const char* command, std::int32_t delta)
  {
    if (!typed_word_matches(command)) return;
    // Arming comes before the test for fixed levels, so the short forms are accepted there too,
    // though the level then stays.
    self_.console.arm_level_words();
    if (levels_fixed()) return;
    dump_battle_state(system_, tag_of(command).c_str());
    if (unit::unit_t* unit = player()) {
      std::int32_t level = 0;
      // set_level runs only when the sum did not overflow, and the HUD is redrawn only when the
      // level changed. The restore below is asked for regardless, so a lost level also refills
      // everything.
      if (!__builtin_add_overflow(unit->level(), delta, &level) && unit->set_level(level).kind != 0) show_level(*unit);
    }
    restore_ = true;
  }

  // Everyone's HP, and the party's MP, TP and DP, to full.
  void restore()
  {
    if (unit::unit_t* unit = player()) {
      // The largest numbers stand for full. Nothing is capped here: the limits are left to the
      // setters, and the show methods read back what was kept.
      unit->set_hp(DBL_MAX, true);
      show_player_hp(*unit);
      unit::set_party_mp(INT_MAX);
      show_mp();
      unit::set_party_tp(INT_MAX);
      show_tp(*unit);
      unit::set_party_dp(full_dp);
      show_dp();
      for_each_valet([this](unit::unit_t& valet) {
        valet.set_hp(DBL_MAX, true);
        show_valet_hp(valet);
      });
    }
    restore_resting_valets();
    succeed();
  }

  // The party's valets that still stand, in the battle or not.
  void restore_resting_valets()
  {
    // The ids are gathered first so that no HP is written while the status section is being
    // walked. A valet at 0.5 HP counts as fallen and is left out.
    std::vector<std::int32_t> ids;
    for (const auto& [id, state] : data::status_section_get().units)
      if (data::valet_section_get().contains(id) && data::valet_hp(id) >= 1.0) ids.push_back(id);
    for (const std::int32_t id : ids) {
      unit::unit_t* present = nullptr;
      for_each_valet([&](unit::unit_t& valet) {
        // The match is on the record's id, which names the valet in the stored data; the HUD calls
        // take the unit's own id instead.
        if (valet.record && valet.record->id == id) present = &valet;
      });
      // A valet in the battle is healed through its unit, whose values the HUD panel then gets;
      // for one outside it the stored HP is written.
      if (present) {
        present->set_hp(DBL_MAX, true);
        if (iface_)
          show(Interface::hud_command::update_valet_panel(*iface_, present->id, present->hp_capped(),
                                                          present->max_hp()));
      } else {
        data::set_valet_hp(id, DBL_MAX);
      }
    }
  }

  template <class F>
  void for_each_valet(F visit)
  {
    // The visitor runs while the registry is being walked, so it must not add or remove units.
    // Empty entries are passed over.
    for (const auto& [id, unit] : system_.registry.units())
      if (unit && unit->is_valet())
        if (auto* valet = dynamic_cast<unit::unit_t*>(unit.get())) visit(*valet);
  }

  main_t& self_;
  system_t& system_;
  Interface::interface_t* const iface_;
  inputter::state_t& state_;
  bool restore_ = false;
};

// A battle the player may abandon ends as a flight on the cancel input:
// Escape, the right button, or the pad's cancel button with no trigger held.
bool abandoned(main_t& controller, inputter::state_t& state)
{
  // This road does not need the developer setting. Unlike the typed word for fleeing it logs no
  // state line, but it writes the same code into the result.
  if (!controller.console.abandonable()) return false;
  const bool cancel = code_pressed(kKeyboardDevice, vk::ESCAPE) || button_pressed(right_button) ||
                      (code_pressed(kPadDevice, pad_cancel_button) && DIApplication::GetTriggers() == 0);
  if (!cancel) return false;
  state.accept = false;
  play(u"se002");
  result_for_change().latest_result = static_cast<std::int32_t>(end_code::flee);
  controller.leave_decided();
  return true;
}

}  // namespace

bool battle_console_t::run(main_t& hub, inputter::state_t& state)
{
  // Outside the command phase, with the input already used, or with a result other than -1,
  // nothing is polled, so a decided outcome is not overwritten.
  if (!hub.phase.command_phase() || !state.accept || data::result_section_get().latest_result != -1) return false;
  // True means that the controller has left, so hub is not used after it. If the console answers
  // false, the cancel input is still tested in the same poll.
  if (settings::BtlDeveloperConsole != 0 && console_t(hub, state).run()) return true;
  return abandoned(hub, state);
}

}  // namespace tobiro::battle
