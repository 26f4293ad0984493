/*
 * Fills the help balloon for one skill, from the name row down to the effect lines. describe_skill
 * writes the texts and passes the record on to describe_skill_effects, which takes effect records
 * in display order and has skill_effect_line choose the word and format_effect_line put the
 * numbers around it. effect_walk_t holds the latest line back so that an equal one following it
 * can be counted instead of drawn again. The walk therefore has to be flushed at the end, or the
 * last line would be lost.
 */
#include "camp/viewers/skill_description.h"

#include <cmath>
#include <cstdio>

#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/shortcut_entries.h"
#include "camp/camp_system.h"
#include "camp/io.h"
#include "foundation/format.h"
#include "foundation/numeric_helpers.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kSecondNameFormat = 139;
constexpr std::int32_t kPartnerFormat = 140;
constexpr std::int32_t kNoPartner = 195;
constexpr std::int32_t kPairGroup = 0x2C000001;
constexpr std::int32_t kPairKind = 145;
constexpr std::int32_t kPrefixText = 291;
constexpr std::uint32_t kGreen = 0xFF3F7F3Fu;
constexpr std::uint32_t kRedWord = 0xFFFF4020u;
constexpr std::uint32_t kBlueWord = 0xFF4020FFu;
constexpr std::uint32_t kPrefixColour = 0xFF037251u;
constexpr double kRightColumn = 89.0;

// Bytes count from the lowest: for 0x00801002, byte 0 is 0x02, byte 1 is 0x10 and byte 2 is 0x80.
std::uint8_t param_byte(const info::skillinf_t& r, int n)
{
  return std::uint8_t(std::uint32_t(r.first_param) >> (8 * n));
}

// Weight 2 when the record is marked double and not cancelled.
unsigned weight_of(const info::skillinf_t& r) { return (r.flags82 & 0x80) && !(r.flags84 & 0x80) ? 2 : 1; }

// The stream's default form: six significant digits, no trailing zeros.
std::u16string real_text(float v)
{
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", double(v));
  return std::u16string(buffer, buffer + std::char_traits<char>::length(buffer));
}

// Rounds to whole hundredths first, so 1.5 reads "150%", or "1.5" in decimal form. NaN counts as
// 1.
std::u16string multiplier(float v, bool decimal)
{
  const float r = round_half_even((std::isnan(v) ? 1.0f : v) * 100.0f);
  return decimal ? real_text(r / 100.0f) : real_text(r) + u"%";
}

// Keeps references to the viewer and the content, so both must outlive the walk.
class effect_walk_t {
 public:
  effect_walk_t(balloon_viewer_t& viewer, const content_handle_t& content, effect_line_options_t options)
      : viewer_(viewer), content_(content), options_(options)
  {
  }
  // True when the record started a new pending line.
  bool handle(const info::skillinf_t& effect, unsigned weight)
  {
    std::u16string line = skill_effect_line(effect, options_);
    // A record without a line leaves the pending one untouched, so equal lines on either side of
    // it still merge.
    if (line.empty()) return false;
    if (count_ != 0 && line == pending_) {
      // Counts add up by weight: a line of weight 1 followed by the same line at weight 2 is drawn
      // as "(line)x3".
      count_ += weight;
      return false;
    }
    flush();
    pending_ = std::move(line);
    count_ = weight;
    return true;
  }
  void flush()
  {
    if (count_ == 0) return;
    const std::u16string text = count_ == 1 ? pending_ : u"(" + pending_ + u")x" + real_text(float(count_));
    viewer_.add_right_text(content_, kRightColumn, line_, text, false);
    // Drawn lines stand four units apart, at 1, 5, 9 and so on.
    line_ += 4;
    pending_.clear();
    count_ = 0;
  }

 private:
  balloon_viewer_t& viewer_;
  const content_handle_t& content_;
  effect_line_options_t options_;
  std::u16string pending_;
  unsigned count_ = 0;
  std::int32_t line_ = 1;
};

}  // namespace

// The pointers lead into the record table and to the argument itself, so the record must outlive
// the result. With companions A (marked) and B (unmarked) the order is A, record, B; without
// companions the record stands alone.
std::vector<const info::skillinf_t*> skill_effect_records(const info::skillinf_t& record)
{
  const std::span<const info::skillinf_t> companions = data::skill_records_of(record.skill_id | 0x800000);
  std::vector<const info::skillinf_t*> out;
  for (const info::skillinf_t& r : companions)
    if (r.reserved85[0] & 0x20) out.push_back(&r);
  out.push_back(&record);
  for (const info::skillinf_t& r : companions)
    if (!(r.reserved85[0] & 0x20)) out.push_back(&r);
  return out;
}

// Here c scales the word, a is added and b scales the whole. With a = 50, c = 1.5 and b = 2 the
// line reads "(WORDx150%+50)x200%"; with c and b both 1 it is just "WORD+50".
std::u16string format_effect_line(std::u16string_view word, std::uint32_t colour, float a, float c, float b,
                                  bool always_multiplier, bool decimal, const effect_line_options_t& options)
{
  // Zero drops the added part and NaN drops the outer factor, while a NaN c still prints the word,
  // with multiplier() reading it as 1.
  if (options.hide_numbers) {
    a = 0.0f;
    b = c = std::nanf("");
  }
  const bool show_a = !std::isnan(a) && a != 0.0f;
  const bool show_b = !std::isnan(b) && b != 1.0f;
  std::u16string out;
  if (show_b) out += u"(";
  if (options.prefix) out += colour_tag(kPrefixColour) + ui_text(kPrefixText) + kResetTag + u"x";
  // A c of exactly 0 leaves the word out, so a line can be a bare "+50", or empty when nothing
  // else is shown.
  if (std::isnan(c) || c != 0.0f) {
    out += colour_tag(colour) + std::u16string(word) + kResetTag;
    // A factor of 1 is omitted only beside an added number and when the word does not insist on
    // its multiplier.
    if (always_multiplier || c != 1.0f || !show_a) out += u"x" + multiplier(c, decimal);
  }
  if (show_a) out += (a > 0.0f ? u"+" : u"-") + real_text(std::fabs(a));
  if (show_b) out += u")x" + multiplier(b, decimal);
  return out;
}

std::u16string skill_effect_line(const info::skillinf_t& effect, const effect_line_options_t& options)
{
  std::int32_t word = 0;
  std::uint32_t colour = kGreen;
  bool always = false;
  const std::uint8_t b20 = param_byte(effect, 0), b21 = param_byte(effect, 1);
  if (effect.effect_kind == 2) {
    // These bits rule a line out before any word is considered.
    if ((b21 & 0x08) || (b20 & 0x30)) return {};
    // The order of the tests decides when several bits are set: byte 0 = 0x06 gives 292, since
    // 0x04 is tested before 0x02.
    if (b21 & 0x10)
      word = 288;
    else if (b20 & 0x04)
      word = 292;
    else if (b20 & 0x08)
      word = 293;
    else if (b20 & 0x02) {
      word = 296;
      colour = kBlueWord;
      always = true;
    } else {
      word = 294;
      colour = kRedWord;
    }
  } else if (effect.effect_kind == 3) {
    switch (effect.int_params[1]) {
      case 1:
        word = 293;
        break;
      case 2:
        word = 294;
        colour = kRedWord;
        break;
      case 3:
        word = 295;
        break;
      case 4:
        word = 296;
        colour = kBlueWord;
        always = true;
        break;
      default:
        return {};
    }
  } else {
    return {};
  }
  // The record stores the values in the order c, a, b, which differs from the parameter order of
  // format_effect_line.
  const float c = effect.real_params[0], a = effect.real_params[1], b = effect.real_params[2];
  return format_effect_line(ui_text(word), colour, a, c, b, always, (param_byte(effect, 2) & 0x80) != 0, options);
}

void describe_skill_effects(balloon_viewer_t& viewer, const content_handle_t& content, const info::skillinf_t& record,
                            bool hide_numbers)
{
  // The options come from the described record alone and apply to its companions and chained
  // skills as well.
  effect_walk_t walk(viewer, content, {hide_numbers, (param_byte(record, 2) & 0x04) != 0});
  for (const info::skillinf_t* effect : skill_effect_records(record)) {
    if (effect->effect_kind == 84 || effect->effect_kind == 86) {
      // Chains are followed one level only.
      const info::skillinf_t* chained = data::find_skillinf(effect->first_param);
      if (!chained) continue;
      // The weight is that of the chained skill's main record, whichever of its effect records
      // supplies the line.
      const unsigned weight = weight_of(*chained);
      for (const info::skillinf_t* link : skill_effect_records(*chained))
        if (walk.handle(*link, weight)) break;
      continue;
    }
    if (walk.handle(*effect, weight_of(record))) break;
  }
  walk.flush();
}

content_handle_t describe_skill(balloon_viewer_t& viewer, std::int32_t skill_id, const data::shortcut_key_t& key,
                                const info::skillinf_t* record)
{
  content_handle_t content = viewer.open_content();
  std::u16string second;
  if (has_text_element(1, skill_id, 2)) second = format_checked(ui_text(kSecondNameFormat), name_text(skill_id, 2));
  // The top byte of the id selects pair skills, which show a partner where other skills show their
  // shortcut keys.
  if ((std::uint32_t(skill_id) >> 24) == 0x13) {
    viewer.add_left_text(content, 0.0, 1, name_text(skill_id) + second, true);
    for (const info::passiveinf_t& p : data::passive_records_of(kPairGroup)) {
      // The first matching record wins. A partner id of 0x7FFF is passed over, while 0 shows a
      // fixed text instead of a name.
      if (p.kind != kPairKind || p.target1 != skill_id || p.skill_id == 0x7FFF) continue;
      const std::u16string partner = p.skill_id == 0 ? ui_text(kNoPartner) : name_text(p.skill_id);
      viewer.add_left_text(content, 40.0, 1, format_checked(ui_text(kPartnerFormat), partner), true);
      break;
    }
  } else {
    viewer.add_left_text(content, 0.0, 1, name_text(skill_id) + second + shortcut_key_text(key).value_or(u""), true);
  }
  const wstring_t description = viewer.system->io->skill_text(skill_id, record);
  // The returned line is where the deviltry text starts, so that text moves down with the length
  // of the description.
  const std::int32_t after_description = viewer.add_left_text(content, 2.0, 5, description.view(), true);
  if (record)
    describe_skill_effects(viewer, content, *record, record->effect_kind == 2 && (param_byte(*record, 0) & 0x40));
  if (const wstring_t deviltry = viewer.system->io->deviltry_text(record); !deviltry.empty())
    viewer.add_left_text(content, 2.0, after_description, deviltry.view(), true);
  return content;
}

}  // namespace tobiro::camp
