/*
 * Turns a stored shortcut key into a row of the shortcuts list. make_shortcut_row reads the kind
 * from the top byte of the id and picks a deviltry row, a skill row, an inventory row, a greyed
 * item row or an empty one. Skill rows wrap the row classes of the skill menus in skill_data_t,
 * which adds the number and an availability fixed when the row is made. Inventory rows ask
 * shortcut_use_of once what the item can do, and their colour, balloon and selection all follow
 * that answer.
 */
#include "camp/facilities/shortcut_rows.h"

#include <algorithm>
#include <array>
#include <utility>

#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"
#include "camp/camp_system.h"
#include "camp/viewers/balloon_viewer.h"
#include "camp/viewers/description_basics.h"
#include "camp/skills/devil_menu.h"
#include "camp/io.h"
#include "camp/viewers/item_description.h"
#include "camp/menus/item_tools.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/skills/repos_menu.h"
#include "camp/lists/skill_balloon.h"
#include "camp/lists/skill_target_parts.h"
#include "camp/skills/skill_menu.h"
#include "camp/skills/skill_rows.h"
#include "camp/skills/summon_menu.h"
#include "camp/menus/tool_menus.h"
#include "foundation/format.h"
#include "runtime/ui_sound.h"
#include "script/message/message_markup.h"

namespace tobiro::camp {

namespace {

constexpr std::int32_t kEmptyText = 106;
constexpr std::uint8_t kNoPlainUse = 0x04;  // handling flags of the kind
// The battle's item skills of statuses 8, 9 and 10.
constexpr std::int32_t kDeviltryKind = 0x12;
// Kinds are the top byte of an id: 0x10000090 shifted right by 24 bits gives 0x10.
constexpr std::int32_t kSkillKind = 0x10;
constexpr std::int32_t kSecondGroupKind = 0x14;
constexpr std::int32_t kPartySkill = 0x10000090;
constexpr std::int32_t kLastValetSkill = 0x10000093;

std::u16string numbered(std::int32_t number, const std::u16string& text)
{
  // Number 3 with the text Potion gives "3 {00}Potion".
  return format_wide(u"%d {00}%s", number, text.c_str());
}

std::int32_t current_player() { return data::get_integer_value(data::current_player_entry); }

// The mode the battle's item action takes for statuses 8, 9 and 10.
std::int32_t battle_mode(shortcut_use use)
{
  // Relies on the three battle values being consecutive: battle_2 is 10, less 8 gives mode 2.
  return static_cast<std::int32_t>(use) - static_cast<std::int32_t>(shortcut_use::battle_0);
}

// Opens the tool's list of the inventory; a row chosen there that does
// anything hands the action to the battle.
bool open_tool_list(itemlike_menu_t& host, const data::item_t& item, std::int32_t index)
{
  // The record is read without a test: the uses that lead here are returned by shortcut_use_of
  // only after it found a record.
  std::unique_ptr<itemlike_plugin_t> plugin =
      make_tool_plugin(*host.system, item.record->effect_code, tool_t{item.id, index, nullptr}, false);
  if (!plugin) return false;
  // Wraps the selection of the tool's rows. A refusal passes through unchanged, and other results,
  // 0 included, become handed_over.
  const auto handed_over = [](itemlike_menu_t& list, menu2::CMenu2Item& chosen, const itemlike_data_t& row,
                              const inputter::state_t& state, bool flag) {
    const std::int32_t result = row.on_select(list, chosen, state, flag);
    return result == io_t::refused ? result : static_cast<std::int32_t>(io_t::handed_over);
  };
  return make_itemlike_menu(*host.system, host.lineage, std::move(plugin), handed_over) != nullptr;
}

// An item that has a record but no matching inventory entry. It keeps its name and description,
// but is disabled and refuses selection.
class devoid_data_t : public item_data_t {
 public:
  devoid_data_t(system_t& system, const data::item_t& item, std::int32_t number_)
      : item_data_t(system, item), number(number_)
  {
  }
  std::u16string label() const override
  {
    std::u16string text = numbered(number, name_text(item.id));
    // Only individual items show a level, and level 0 adds nothing; level 3 adds " +3".
    if (item.individual() && item.level_or_rot.level != 0) text += format_wide(u" %+d", item.level_or_rot.level);
    return text;
  }
  maybe_text_t value_text() const override { return std::nullopt; }
  bool enabled() const override { return false; }
  void balloon_parts(parts_t& parts) const override
  {
    if (system->balloon_viewer) parts.push_back(describe_item(*system->balloon_viewer, item, 0, 0).token);
  }
  std::int32_t on_select(itemlike_menu_t&, menu2::CMenu2Item&, const inputter::state_t&, bool) const override
  {
    return io_t::refused;
  }
  std::unique_ptr<itemlike_data_t> clone() const override { return std::make_unique<devoid_data_t>(*this); }

  std::int32_t number;
};

class empty_data_t : public itemlike_data_t {
 public:
  explicit empty_data_t(std::int32_t number_) : number(number_) {}
  std::pair<std::uint32_t, std::uint32_t> key() const override { return {0, 0}; }
  std::u16string label() const override { return numbered(number, ui_text(kEmptyText)); }
  maybe_text_t value_text() const override { return std::nullopt; }
  bool enabled() const override { return false; }
  void item_parts(parts_t&, std::int32_t) const override {}
  void balloon_parts(parts_t&) const override {}
  std::int32_t on_select(itemlike_menu_t&, menu2::CMenu2Item&, const inputter::state_t&, bool) const override
  {
    return io_t::refused;
  }
  std::unique_ptr<itemlike_data_t> clone() const override { return std::make_unique<empty_data_t>(*this); }

  std::int32_t number;
};

// Whether the battle lets the row's skill be used now.
bool allowed_now(const skill_menu_t::data_t& row) { return row.system->io->can_use_skill(row.skill_id); }
bool allowed_now(const repos_menu_t::data_t& row) { return row.enabled(); }
bool allowed_now(const devil_menu_t::data_t& row) { return row.system->io->can_use_deviltry(row.skill_id); }
bool allowed_now(const summon2_menu_t::data_t& row) { return row.system->io->can_summon_valet(row.valet); }

// A row of one of the skill lists under its number; it answers only while
// the skill is still on offer.
template <class Row>
class skill_data_t : public Row {
 public:
  // The first three arguments belong to this class and the rest go to Row's constructor as they
  // are, so their order follows the menu's own row class.
  template <class... Args>
  skill_data_t(std::int32_t number_, std::int32_t skill_id_, bool available_, Args&&... args)
      : Row(std::forward<Args>(args)...), number(number_), skill_id(skill_id_), available(available_)
  {
  }
  std::u16string label() const override { return numbered(number, name_text(skill_id)); }
  maybe_text_t value_text() const override { return std::nullopt; }
  bool enabled() const override { return available && allowed_now(*this); }
  void balloon_parts(parts_t& parts) const override
  {
    // A skill that is not on offer keeps its label but shows no balloon.
    if (available) Row::balloon_parts(parts);
  }
  std::unique_ptr<itemlike_data_t> clone() const override { return std::make_unique<skill_data_t>(*this); }

  std::int32_t number;
  // Hides the skill_id of a Row that has one. The label uses this field, while allowed_now takes
  // the row as a Row and so reads that class's own field.
  std::int32_t skill_id;
  bool available;
};

// Gives null when the id is absent, which callers take as not on offer. The pointer leads into the
// given vector and lasts no longer than its elements.
const data::skill_list_entry_t* find_entry(const std::vector<data::skill_list_entry_t>& list, std::int32_t id)
{
  const auto found =
      std::find_if(list.begin(), list.end(), [id](const auto& entry) { return skill_entry_id(entry) == id; });
  return found != list.end() ? &*found : nullptr;
}

// A valet on the field's terms: in the valet section, alive, and at most
// `level` strong.
bool valet_within(std::int32_t id, std::int32_t level)
{
  const data::valet_map_t& valets = data::valet_section_get();
  const auto found = valets.find(id);
  return found != valets.end() && found->second.valet_flag == 0 && found->second.level_state.level <= level;
}

// The first party skill needs more than one entry in the player section. Each later one stands for
// a valet whose id is also its level limit: 0x10000092 gives 2 * 10, so valet 20 must be there at
// level 20 or below.
bool party_skill_available(std::int32_t id)
{
  if (id == kPartySkill) return data::player_section_get().size() > 1;
  const std::int32_t valet = (id - kPartySkill) * 10;
  return valet_within(valet, valet);
}

// The order of the tests matters, as the first match decides both the row class and what counts as
// available. Being learnt counts only for the last two cases; repositioning and party skills ask
// about the party instead.
std::unique_ptr<itemlike_data_t> skill_row(system_t& system, std::int32_t number, const data::shortcut_key_t& key,
                                           const shortcut_sources_t& sources)
{
  const bool learnt = find_entry(sources.learnable, key.id) != nullptr;
  // The placeholder key becomes the first learnable skill that registers as any, and the row then
  // carries that skill's real id. If there is none, the row keeps the key's own id and is
  // unavailable.
  if (key.id == kAnySkillKey) {
    const auto found = std::find_if(sources.learnable.begin(), sources.learnable.end(), [](const auto& entry) {
      const info::skillinf_t* record = data::find_skillinf(skill_entry_id(entry));
      return record && registers_as_any(*record);
    });
    const bool any = found != sources.learnable.end();
    const std::int32_t id = any ? skill_entry_id(*found) : key.id;
    return std::make_unique<skill_data_t<skill_menu_t::data_t>>(number, id, any, system, id);
  }
  const info::skillinf_t* record = data::find_skillinf(key.id);
  if (record && repositions(*record))
    return std::make_unique<skill_data_t<repos_menu_t::data_t>>(number, key.id, party_has_valet(), system, key.id);
  if (key.id >= kPartySkill && key.id <= kLastValetSkill)
    return std::make_unique<skill_data_t<skill_menu_t::data_t>>(number, key.id, party_skill_available(key.id), system,
                                                                key.id);
  // A nonzero extra is a valet id and, as above, its level limit too. If that valet does not
  // qualify, the key falls through to a plain skill row.
  if (key.extra != 0 && valet_within(key.extra, key.extra))
    return std::make_unique<skill_data_t<summon2_menu_t::data_t>>(number, key.id, learnt, system, key.extra, record);
  return std::make_unique<skill_data_t<skill_menu_t::data_t>>(number, key.id, learnt, system, key.id);
}

}  // namespace

// Tries equipment first, then use outside the battle's item actions, then those actions. An
// individual item that can be neither put on nor taken off goes on to the later tests instead of
// ending here.
shortcut_use shortcut_use_of(io_t& io, const data::item_t& item, std::int32_t index, std::int32_t player)
{
  if (item.individual()) {
    const io_t::equip_ref_t ref{player, index};
    // For individual items owner_or_count is read as the owner, so a match with the player means
    // that the item is worn and can only come off.
    if (item.owner_or_count == player && io.can_unequip(ref, false)) return shortcut_use::unequip;
    if (item.owner_or_count != player && io.can_equip(ref, false)) return shortcut_use::equip;
  }
  const std::int32_t state = io.item_use_state(index);
  // State -1 rules the item out altogether. State 1 opens the tool and plain uses, and other
  // states go straight to the battle checks.
  if (state == -1) return shortcut_use::none;
  if (state == 1 && item.record) {
    constexpr std::array<std::pair<std::int32_t, shortcut_use>, 4> tools{{{1, shortcut_use::appraise},
                                                                          {2, shortcut_use::tool},
                                                                          {3, shortcut_use::enhance},
                                                                          {6, shortcut_use::transfer}}};
    // A tool whose effect code is not in the table, say 4, falls through to the plain use test
    // below.
    if (item.record->is_type_6_10_11())
      for (const auto& [mode, use] : tools)
        if (item.record->effect_code == mode) return use;
    if ((item.record->item_flags & kNoPlainUse) == 0) return shortcut_use::item;
  }
  // Check c is the gate for the whole group. The first passing check wins, so check b for mode 2
  // beats check a for mode 1, and an item that passes only the gate still gets battle_1.
  if (io.battle_item_check_c(index, false)) {
    if (io.battle_item_check_a(index, 0)) return shortcut_use::battle_0;
    if (io.battle_item_check_b(index, 2)) return shortcut_use::battle_2;
    if (io.battle_item_check_a(index, 1)) return shortcut_use::battle_1;
    if (io.battle_item_check_a(index, 2)) return shortcut_use::battle_2;
    return shortcut_use::battle_1;
  }
  return shortcut_use::none;
}

shortcut_have_data_t::shortcut_have_data_t(system_t& system, const data::item_t& item, std::int32_t index,
                                           std::int32_t number_)
    : packed_items_item_data_t(system, item, &data::game_data_store().items, index), number(number_)
{
}

shortcut_use shortcut_have_data_t::use() const
{
  // unknown works as the mark for not yet asked, since shortcut_use_of never returns it. The
  // answer is not refreshed later, and a clone made afterwards copies it, so a changed inventory
  // needs new rows.
  if (use_ == shortcut_use::unknown) use_ = shortcut_use_of(*system->io, item, index, current_player());
  return use_;
}

std::u16string shortcut_have_data_t::label() const
{
  // The item row's owner glyph, then the name without its icons.
  const std::u16string plain = item_data_t::label();
  // The first 4 characters are kept as they are and only the rest loses its brace escapes. A label
  // of 2 characters gives glyph 2 and an empty rest, which substr allows.
  const std::size_t glyph = std::min<std::size_t>(plain.size(), 4);
  return format_wide(u"%d ", number) + plain.substr(0, glyph) +
         message_markup::WithoutBraceEscapes(std::u16string_view(plain).substr(glyph));
}

void shortcut_have_data_t::balloon_parts(parts_t& parts) const
{
  switch (use()) {
    case shortcut_use::appraise:
    case shortcut_use::tool:
    case shortcut_use::enhance:
    case shortcut_use::transfer: {
      // Tools mark the player's own cells; when there are none, no balloon part is added.
      auto cells = std::make_shared<std::vector<std::array<std::int32_t, 2>>>(system->io->player_cells());
      if (!cells->empty()) append_balloon_parts(*system, parts, {std::move(cells), false});
      return;
    }
    case shortcut_use::item:
      // The item's id is looked up directly as a skill id to find its targets.
      append_skill_targets(*system, parts, data::find_skillinf(item.id));
      return;
    case shortcut_use::battle_0:
    case shortcut_use::battle_1:
    case shortcut_use::battle_2:
      // Modes 0 to 2 select consecutive commands, beginning at kFirstHandlingCommand.
      append_handling_targets(*system, kFirstHandlingCommand + battle_mode(use()), item, parts);
      return;
    default:
      return;
  }
}

// Starts from refused, so a use without a case, such as tool, ends in the refusal sound although
// its row is enabled.
std::int32_t shortcut_have_data_t::on_select(itemlike_menu_t& host, menu2::CMenu2Item&, const inputter::state_t&,
                                             bool) const
{
  io_t& io = *system->io;
  const std::int32_t player = current_player();
  std::int32_t result = io_t::refused;
  switch (use()) {
    case shortcut_use::appraise:
    case shortcut_use::enhance:
    case shortcut_use::transfer:
      if (!open_tool_list(host, item, index)) break;
      ui_sound::play(u"se001");
      // Opening the list has not done anything with the item yet, so this is not handed_over; the
      // list's rows report that through the wrapper in open_tool_list.
      return 0;
    case shortcut_use::item:
      result = io.use_item(index, 0, nullptr, nullptr);
      break;
    case shortcut_use::equip:
      result = io.equip({player, index}, 0);
      break;
    case shortcut_use::unequip:
      result = io.unequip({player, index});
      break;
    case shortcut_use::battle_0:
    case shortcut_use::battle_1:
    case shortcut_use::battle_2:
      result = io.battle_item_action_a(index, 0, battle_mode(use()));
      break;
    default:
      break;
  }
  // Only refused is told apart. Whatever else io returns is replaced by handed_over.
  if (result == io_t::refused) {
    ui_sound::play(u"se003");
    return io_t::refused;
  }
  ui_sound::play(u"se001");
  return io_t::handed_over;
}

std::unique_ptr<itemlike_data_t> make_empty_shortcut_row(std::int32_t number)
{
  return std::make_unique<empty_data_t>(number);
}

std::unique_ptr<itemlike_data_t> make_shortcut_row(system_t& system, std::int32_t number,
                                                   const data::shortcut_key_t& key, const shortcut_sources_t& sources)
{
  if (key.id == 0) return make_empty_shortcut_row(number);
  // The cast to unsigned comes before the shift, so an id with its top bit set cannot give a
  // negative kind.
  const std::uint32_t kind = static_cast<std::uint32_t>(key.id) >> 24;
  if (kind == kDeviltryKind) {
    const data::skill_list_entry_t* entry = find_entry(sources.deviltry, key.id);
    // A missing entry makes the row unavailable, and true then stands in for the flag that cannot
    // be read.
    return std::make_unique<skill_data_t<devil_menu_t::data_t>>(number, key.id, entry != nullptr, system, key.id,
                                                                entry ? entry->flag != 0 : true);
  }
  if (kind == kSkillKind || kind == kSecondGroupKind) return skill_row(system, number, key, sources);
  data::item_list_t& inventory = data::item_section_get(data::game_data_store().items);
  const std::size_t index = inventory.pick_entry(key.id, key.extra, sources.player);
  // end() is the mark for no match and has to be tested before the index is used.
  if (index != inventory.end())
    return std::make_unique<shortcut_have_data_t>(system, inventory.items[index], static_cast<std::int32_t>(index),
                                                  number);
  // Without an inventory entry the record alone supplies the name. An id without a record leaves
  // the number empty.
  const info::unitinf_t* record = data::find_unitinf(key.id);
  if (!record) return make_empty_shortcut_row(number);
  data::item_t item(record, 2);
  // For individual items the key's extra is the level, so an extra of 5 shows as " +5" in the
  // label.
  if (item.individual()) item.level_or_rot.level = key.extra;
  return std::make_unique<devoid_data_t>(system, item, number);
}

}  // namespace tobiro::camp
