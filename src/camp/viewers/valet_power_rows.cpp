/*
 * Builds the rows by comparing three skill queries on one valet: what it has now, what it would
 * have at the level and rank asked for, and the most it can reach. The widest query gives the rows
 * and their order, while the other two decide whether a row is available and whether it gets the
 * tag. One set of described skill ids runs through the whole walk: traits_text adds to it and
 * later rows are skipped by it, so the order of the entries shapes the result.
 */
#include "camp/viewers/valet_power_rows.h"

#include <algorithm>
#include <set>

#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/valet_growth.h"
#include "camp/viewers/description_basics.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kNotYet = 105;
constexpr std::int32_t kSeparator = 16;
constexpr std::int32_t kKindCondition = 2;
constexpr std::int32_t kKind19 = 19;
constexpr std::int32_t kKind21 = 21;

std::set<std::int32_t> skill_ids(const std::vector<data::skill_reference_t>& entries)
{
  std::set<std::int32_t> out;
  for (const data::skill_reference_t& r : entries) out.insert(r.entry->skill_id);
  return out;
}

template <class T>
void sort_unique(std::vector<T>& v)
{
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

// The traits a skill brings through the valet's own passives: conditions
// it resists, two fixed traits and the short labels of the source skills.
std::u16string traits_text(std::int32_t unit, const std::vector<data::skill_reference_t>& all,
                           std::set<std::int32_t>& described)
{
  // With low_only, a skill whose entries all start above low level 1 does not count.
  const auto in_all = [&all](std::int32_t skill, bool low_only) {
    return std::any_of(all.begin(), all.end(), [&](const data::skill_reference_t& r) {
      return r.entry->skill_id == skill && (!low_only || r.entry->low_level <= 1);
    });
  };
  std::vector<std::int32_t> conditions;
  std::vector<std::u16string> traits, labels;
  for (const info::passiveinf_t& p : data::passive_records_of(unit)) {
    const std::int32_t source = p.partner_id;
    const bool absent_partner = p.flags & 0x04;
    // A passive tied to a skill counts only if that skill is there from the start. Flag 0x04 turns
    // the test round: it then counts only if the skill is nowhere in the list. Source 0 passes
    // untested.
    if (source != 0 && (absent_partner ? in_all(source, false) : !in_all(source, true))) continue;
    bool noted = false;
    if (p.kind == kKindCondition) {
      if (p.target1 != 0) conditions.push_back(p.target1);
      noted = true;
    } else if (p.kind == kKind19 || p.kind == kKind21) {
      traits.push_back(ui_text(p.kind == kKind19 ? 331 : 332));
      noted = true;
    } else if (!described.contains(source) && has_text_element(1, source, 3)) {
      std::u16string label = name_text(source, 3);
      // A leading @ is cut off and moves the label behind the plain traits.
      if (!label.empty() && label[0] == u'@')
        labels.push_back(label.substr(1));
      else
        traits.push_back(std::move(label));
      noted = true;
    }
    if (noted) described.insert(absent_partner ? 0 : source);
  }
  // Conditions are sorted by id, not by name, so the brackets show them in id order.
  sort_unique(conditions);
  sort_unique(traits);
  sort_unique(labels);
  std::vector<std::u16string> parts;
  for (const std::int32_t c : conditions) parts.push_back(name_text(c));
  parts.insert(parts.end(), traits.begin(), traits.end());
  parts.insert(parts.end(), labels.begin(), labels.end());
  if (parts.empty()) return {};
  const std::u16string separator = ui_text(kSeparator, 1);
  std::u16string out = u"(";
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? separator : u"") + parts[i];
  return out + u")";
}

}  // namespace

bool is_rank_entry(const info::skill_entry_t& entry)
{
  return entry.low_level == info::skill_level_open && entry.high_level != 0 && entry.high_level < 10;
}

std::vector<power_row_t> valet_power_rows(const data::valet_t& valet, std::int32_t level, std::int32_t rank,
                                          std::u16string_view tag)
{
  const std::int32_t id = valet.id;
  const std::int32_t stored_rank = data::valet_youriki_rank(id);
  const std::set<std::int32_t> current =
      skill_ids(data::masterinf_skills_in_range(id, valet.level_state.level, stored_rank));
  const std::set<std::int32_t> target = skill_ids(data::masterinf_skills_in_range(id, level, rank));
  const std::vector<data::skill_reference_t> all =
      data::masterinf_skills_in_range(id, data::valet_level_cap(), data::valet_youriki_rank_limit(id));
  std::set<std::int32_t> described;
  std::vector<power_row_t> rows;
  for (const data::skill_reference_t& r : all) {
    const info::skill_entry_t& e = *r.entry;
    const std::int32_t s = e.skill_id;
    const bool rank_entry = e.low_level == info::skill_level_open && e.high_level < 10;
    // A skill already told in an earlier row's brackets gets no row of its own.
    if (described.contains(s) && !rank_entry) continue;
    if (!target.contains(s)) {
      // Skipping traits_text here keeps an unavailable skill from marking others as described.
      rows.push_back({false, &e, ui_text(kNotYet)});
      continue;
    }
    std::u16string text = name_text(s);
    const info::skillinf_t* skill = data::find_skillinf(s);
    if (skill && (skill->flags84 & 0x80)) text += traits_text(id, all, described);
    if (!current.contains(s)) text = std::u16string(tag) + text;
    rows.push_back({true, &e, std::move(text)});
  }
  return rows;
}

}  // namespace tobiro::camp
