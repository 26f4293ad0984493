/*
 * Compares two snapshots of a valet and tells the gains in one notice. A caller takes the first
 * snapshot before its change and calls show_valet_growth after it, which takes the second one
 * itself. The text has two parts: headlines with the valet's name, then single lines for the new
 * level, youkon ranks and skills.
 */
#include "camp/valets/valet_growth_report.h"

#include <algorithm>
#include <numeric>

#include "game_data/record_queries.h"
#include "game_data/store/valet_growth.h"
#include "game_data/interface/msgbox.h"
#include "camp/viewers/description_basics.h"
#include "foundation/format.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kYoukonRose = 154;
constexpr std::int32_t kYoukonReset = 155;
constexpr std::int32_t kLevelRose = 171;
constexpr std::int32_t kYourikiRose = 172;
constexpr std::int32_t kNewLevel = 173;
constexpr std::int32_t kNewRank = 174;
constexpr std::int32_t kNewSkill = 175;
constexpr std::int32_t kRankTexts = 0x2C010000;

std::int64_t youkon_sum(const std::array<std::int32_t, 4>& youkon)
{
  // The 64-bit start value makes the whole sum run in 64 bits, so four large values cannot
  // overflow it.
  return std::accumulate(youkon.begin(), youkon.end(), std::int64_t{0});
}

bool was_available(const valet_growth_snapshot& snapshot, std::int32_t skill)
{
  // A skill that was listed but not available does not count, so one that merely became available
  // is reported as new.
  return std::any_of(snapshot.skills.begin(), snapshot.skills.end(),
                     [skill](const valet_growth_snapshot::skill_t& s) { return s.available && s.id == skill; });
}

}  // namespace

valet_growth_snapshot::valet_growth_snapshot(std::int32_t race)
{
  if (race == 0) return;
  // A build-up raises the best level, which the valet stands at when it
  // next sets out; its present level follows only then.
  level = data::valet_best_level(race);
  youriki = data::valet_youriki_rank(race);
  for (const data::skill_reference_t& r : data::masterinf_skills_in_range(race, level, youriki))
    skills.push_back({r.entry->skill_id, r.enabled != 0});
  for (std::int32_t i = 0; i < 4; ++i) youkon[static_cast<std::size_t>(i)] = data::valet_youkon(race, i);
}

std::u16string valet_growth_text(std::int32_t race, const valet_growth_snapshot& before,
                                 const valet_growth_snapshot& after)
{
  std::vector<std::int32_t> headlines;
  if (before.youriki < after.youriki) headlines.push_back(kYourikiRose);
  const std::int64_t sum_before = youkon_sum(before.youkon), sum_after = youkon_sum(after.youkon);
  // A reset is reported only when a positive sum falls to exactly 0. A smaller fall gives no
  // headline, nor does moving youkon between kinds with the sum unchanged, though the latter can
  // still give rank lines below.
  if (sum_before < sum_after)
    headlines.push_back(kYoukonRose);
  else if (sum_before > 0 && sum_after == 0)
    headlines.push_back(kYoukonReset);
  if (before.level < after.level) headlines.push_back(kLevelRose);

  std::vector<std::u16string> lines;
  if (before.level < after.level) lines.push_back(format_checked(ui_text(kNewLevel), after.level));
  for (std::int32_t i = 1; i <= 3; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    // A rank is one byte of the text id; the ranks above that have no text.
    const std::int32_t last = std::min(after.youkon[k], 0xFF);
    // Each rank passed gets its own line. With kind 2 going from 3 to 5, v runs over 4 and 5 and
    // the ids are 0x2C010204 and 0x2C010205. A negative old value is treated as 0, so the ranks
    // start at 1.
    for (std::int32_t v = std::max(before.youkon[k], 0) + 1; v <= last; ++v) {
      const std::int32_t id = kRankTexts | i << 8 | v;
      if (has_text_element(1, id, 1)) lines.push_back(format_checked(ui_text(kNewRank), name_text(id, 1)));
    }
  }
  for (const valet_growth_snapshot::skill_t& skill : after.skills)
    if (skill.available && !was_available(before, skill.id))
      lines.push_back(format_checked(ui_text(kNewSkill), name_text(skill.id)));

  if (headlines.empty() && lines.empty()) return {};
  const std::u16string name = name_text(race);
  std::u16string text;
  for (std::int32_t id : headlines) text += format_checked(ui_text(id), name) + u"\n";
  if (!lines.empty()) {
    text += u"\n";
    for (const std::u16string& line : lines) text += line + u"\n";
  }
  return text;
}

std::shared_ptr<Interface::notice_msgbox_t> show_valet_growth(valet_growth_report report, core::core_t& owner,
                                                              std::function<void()> done, float display)
{
  // The second snapshot reads the valet as it is now, so the change must be complete before this
  // call.
  const std::u16string text = valet_growth_text(report.race, report.before, valet_growth_snapshot(report.race));
  if (text.empty()) {
    if (done) done();
    return nullptr;
  }
  std::function<void()> on_close = std::move(done);
  if (!report.held.empty()) {
    // The callback may be copied along with its std::function. Because the copies share one
    // vector, clearing it once drops the parts for all of them, before then opens or rebuilds
    // anything.
    auto held = std::make_shared<std::vector<std::shared_ptr<void>>>(std::move(report.held));
    on_close = [held, then = std::move(on_close)]() {
      held->clear();
      if (then) then();
    };
  }
  return Interface::make_notice_msgbox(owner, display, text, std::move(on_close)).lock();
}

}  // namespace tobiro::camp
