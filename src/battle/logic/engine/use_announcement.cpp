/*
 * Chooses the log line that announces a use and fills in the names of user and skill. announce_use
 * settles the cases decided by the use itself and the lines that name no skill, then hands the
 * rest to named_skill_line, which goes by the record's flags. In both, the first matching case
 * wins, so the order of the tests is part of the rules. A result without text means that no line
 * was chosen.
 */
#include "battle/logic/engine/use_announcement.h"

#include "battle/logic/actions/record_fields.h"
#include "battle/logic/actions/skill_bytes.h"
#include "battle/logic/skill_use.h"
#include "battle/unit/message_names.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::uint32_t text_plain = 121;
constexpr std::uint32_t text_attack = 122;
constexpr std::uint32_t text_named_a = 123;
constexpr std::uint32_t text_named_by_id = 124;
constexpr std::uint32_t text_named_b = 125;
constexpr std::uint32_t text_party_skill = 180;
constexpr std::uint32_t text_hostile_skill = 181;
constexpr std::uint32_t text_on_behalf = 266;
constexpr std::uint32_t names_group = 1;
constexpr std::uint32_t kind_on_behalf = 0x14;

// "<unit>": the stand-in name when the use gives one, else the user's.
void put_user(bt_message_t& text, const skill_use_t& use, const unit::unit_t& user, bool stand_in)
{
  if (stand_in && use.display_name_id != 0)
    bt_message_put_unit(text, static_cast<std::uint32_t>(use.display_name_id));
  else
    unit::unit_message_name(text, user);
}

void put_skill(bt_message_t& text, const info::skillinf_t& record)
{
  const auto id = static_cast<std::uint32_t>(record.skill_id);
  // Flag 84/0 overrides 85/2 here, matching named_skill_line, which also tests 84/0 first.
  if (!skill_bit(record, 84, 0) && skill_bit(record, 85, 2))
    game_id_colored_name(text, id);
  else
    bt_message_put_skill(text, id);
}

std::u16string user_and_skill(std::uint32_t id, const skill_use_t& use, const info::skillinf_t& record,
                              const unit::unit_t& user, bool stand_in)
{
  bt_message_t text = bt_text_plain(id);
  put_user(text, use, user, stand_in);
  put_skill(text, record);
  return text.body;
}

std::u16string user_only(std::uint32_t id, const skill_use_t& use, const unit::unit_t& user)
{
  bt_message_t text = bt_text_plain(id);
  put_user(text, use, user, true);
  return text.body;
}

announcement_t named_skill_line(const skill_use_t& use, const info::skillinf_t& record, const unit::unit_t& user)
{
  // Gives no text either, but sets the second field, which tells this case apart from the empty
  // result at the end.
  if (skill_bit(record, 87, 7)) return {std::nullopt, true};
  const auto id = static_cast<std::uint32_t>(record.skill_id);
  if ((id >> 24) == kind_on_behalf && use.display_name_id != 0) {
    bt_message_t text = bt_text_plain(text_on_behalf);
    unit::unit_message_name(text, user);
    const std::u16string name(bt_text_view(names_group, static_cast<std::uint32_t>(use.display_name_id)));
    bt_text_replace_tag(text, bt_tag_str, name.c_str(), nullptr);
    put_skill(text, record);
    return {text.body};
  }
  if (skill_bit(record, 84, 0)) return {user_and_skill(text_named_b, use, record, user, false)};
  if (skill_bit(record, 81, 4)) {
    // Only the low byte of the type word counts: 0x0300 takes the hostile text, 0x0301 the party
    // one.
    const bool hostile = (user.type_word() & 0xFFu) == 0;
    return {user_and_skill(hostile ? text_hostile_skill : text_party_skill, use, record, user, false)};
  }
  if (skill_bit(record, 85, 0)) return {user_and_skill(text_named_a, use, record, user, false)};
  if (skill_bit(record, 85, 2)) {
    bt_message_t text = bt_text_plain(text_named_by_id);
    unit::unit_message_name(text, user);
    game_id_colored_name(text, id);
    return {text.body};
  }
  return {};
}

}  // namespace

announcement_t announce_use(const skill_use_t& use, const info::skillinf_t& record, const unit::unit_t& user)
{
  // Must come before the next test, which would otherwise take -1 for a text id.
  if (use.announcement == -1) return {};
  // A nonzero value is itself the text id and overrides every rule below, including the silence of
  // thrown items.
  if (use.announcement != 0)
    return {user_and_skill(static_cast<std::uint32_t>(use.announcement), use, record, user, true)};
  // The same condition as throws_floor_item. It reads the use's own record, which may be null, and
  // not the record passed in.
  if (use.record && use.record->effect_kind == effect_kind_item) return {};
  if (use.plain_announcement) return {user_only(text_plain, use, user)};
  if (skill_bit(record, 84, 7)) return {user_only(text_attack, use, user)};
  // Only lines that name the skill need an entry for it in the names group, so the plain and
  // attack lines above appear without one.
  if (!bt_text_find(names_group, static_cast<std::uint32_t>(record.skill_id))) return {};
  return named_skill_line(use, record, user);
}

}  // namespace tobiro::battle::logic
