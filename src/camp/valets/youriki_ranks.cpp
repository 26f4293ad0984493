/*
 * Works out what the youriki menu offers: each rank up to the limit is quoted from the valet's
 * present rank, then given the first obstacle that applies. The menu turns that state into a
 * colour, a line format and a notice, and places its cursor by it. Apart from the reset, nothing
 * here changes the store.
 */
#include "camp/valets/youriki_ranks.h"

#include "game_data/record_queries.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/valet_growth.h"
#include "game_data/store/valet_roster.h"
#include "game_data/store/value_tables.h"
#include "camp/row_colours.h"

namespace tobiro::camp {
namespace {

constexpr std::uint8_t kNoYouriki = 0x04;  // byte 73 of the unit record

// Valet 0 and a valet without a unit record count as barred, as does one whose record has the
// flag.
bool barred(std::int32_t valet)
{
  if (valet == 0) return true;
  const info::unitinf_t* unit = data::find_unitinf(valet);
  return unit == nullptr || (unit->flags73 & kNoYouriki) != 0;
}

// The order of the tests decides which reason is told. With 400 youriki, a need of 500 and too
// little money, the answer is youriki_short; barred comes up only when both suffice. A need or
// cost of 0 or less blocks nothing.
youriki_state_t state_of(const data::rank_quote_t& plan, std::int32_t rank, std::int32_t youriki, std::int32_t money,
                         bool is_barred)
{
  if (plan.rank <= rank) return youriki_state_t::reached;
  if (plan.required > 0 && plan.required > youriki) return youriki_state_t::youriki_short;
  if (plan.cost > 0 && plan.cost > money) return youriki_state_t::money_short;
  return is_barred ? youriki_state_t::barred : youriki_state_t::buyable;
}

}  // namespace

std::vector<youriki_rank_t> youriki_ranks(std::int32_t valet)
{
  const bool is_barred = barred(valet);
  const std::int32_t limit = data::valet_youriki_rank_limit(valet);
  const std::int32_t rank = data::valet_youriki_rank(valet);
  const std::int32_t youriki = data::valet_youriki(valet);
  const std::int32_t money = data::get_integer_value(data::money_entry);
  // Without a roster entry the skill is not looked up and stays 0.
  const bool has_entry = data::find_valet_for_reading(valet) != nullptr;
  std::vector<youriki_rank_t> ranks;
  for (std::int32_t t = 1; t <= limit; ++t) {
    const data::rank_quote_t plan = valet == 0 ? data::rank_quote_t{} : data::try_youriki_rank(valet, rank, t);
    youriki_rank_t r;
    r.skill_id = has_entry ? data::valet_youriki_rank_skill(valet, t) : 0;
    r.state = state_of(plan, rank, youriki, money, is_barred);
    r.target_rank = plan.rank;
    // A rank can be bought across several steps: at rank 2, a quote that reaches rank 5 gives a
    // step of 3, and this step is what the purchase is given.
    r.rank_step = plan.rank - rank;
    r.youriki_needed = plan.required;
    r.cost = plan.cost < 1 ? data::try_youriki_rank(valet, 0, t).cost : plan.cost;
    ranks.push_back(r);
  }
  return ranks;
}

std::uint32_t youriki_row_colour(std::int32_t valet)
{
  const std::int32_t limit = data::valet_youriki_rank_limit(valet);
  const std::int32_t rank = data::valet_youriki_rank(valet);
  // A limit of 0 also lands here. From rank 1 on the row stays white even if the next rank is out
  // of reach.
  if (limit <= rank) return kYellow;
  if (rank >= 1) return kWhite;
  return data::youriki_needed(1) <= data::valet_youriki(valet) ? kWhite : kGrey;
}

std::uint32_t youriki_rank_colour(youriki_state_t state) { return state == youriki_state_t::buyable ? kWhite : kGrey; }

std::int32_t youriki_rank_format(youriki_state_t state)
{
  if (state == youriki_state_t::buyable) return 189;
  return state == youriki_state_t::reached ? 191 : 190;
}

std::int32_t youriki_rank_notice(youriki_state_t state)
{
  switch (state) {
    case youriki_state_t::reached:
      return 164;
    case youriki_state_t::youriki_short:
      return 165;
    case youriki_state_t::money_short:
      return 114;
    default:
      return 0;
  }
}

std::size_t youriki_start_item(const std::vector<youriki_rank_t>& ranks)
{
  // The menu's item 0 is the name, so rank entry i - 1 is item i. For reached, buyable,
  // youriki_short the result is 2; with none buyable, three ranks give 5: name 0, ranks 1 to 3,
  // reset 4, back 5.
  for (std::size_t i = ranks.size(); i > 0; --i)
    if (ranks[i - 1].state == youriki_state_t::buyable) return i;
  return ranks.size() + 2;
}

std::int32_t youriki_reset_payload(std::int32_t valet) { return data::valet_youriki_rank(valet) > 0 ? 62 : 188; }

bool reset_youriki_rank(std::int32_t valet)
{
  data::set_valet_youriki_rank(valet, 0);
  // Sharing comes after the rank is set, so that the group takes over the 0; without a unit record
  // this step is skipped.
  if (const info::unitinf_t* unit = data::find_unitinf(valet)) data::share_youriki_and_rank(*unit);
  return data::valet_youriki_rank(valet) == 0;
}

}  // namespace tobiro::camp
