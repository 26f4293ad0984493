// How valets grow: level and experience under the valet level cap, the best
// experience kept in "bexp", the build-up that raises it for a price,
// youkon bought with the player's youkon, youriki and youriki ranks with
// their price quotes, and the spoofer rules that keep every spoofer valet
// equal. Each change marks the sections it touches, so it is saved.
//
// The currency is integer entry 3, the player's youkon integer entry 4.
#pragma once

#include <cstdint>
#include <vector>

#include "game_data/levels.h"
#include "game_data/store/valet_roster.h"
#include "game_data/store/valet_rules.h"
#include "game_data/store/valet_section.h"

namespace tobiro::info {
struct unitinf_t;
}

namespace tobiro::data {

// 0 at the cap or when the next level cannot be reached.
std::int32_t valet_remain_exp(std::int32_t id);
// The level the valet's best experience reaches (under configuration 6),
// or its level when that is higher.
std::int32_t valet_best_level(const valet_t& valet);
std::int32_t valet_best_level(std::int32_t id);
// Raises "bexp" to the valet's experience (not for experience 0).
void note_valet_best(const valet_t& valet);
void note_valet_best(std::int32_t id);

info::level_result_t& assign_level_state(valet_t& valet, info::level_result_t& out, const level_state& state);
// Experience sums stop at the largest value instead of wrapping.
info::level_result_t& add_valet_exp(valet_t& valet, info::level_result_t& out, std::int32_t amount);
void clamp_valet_exp(valet_t& valet, bool reset);

// Stands a valet at its best experience while it lives; at its end the
// raised experience is noted in "bexp" (with the note flag) and the valet
// returns to the experience it had.
class best_exp_scope_t {
 public:
  best_exp_scope_t(std::int32_t id, bool note);
  best_exp_scope_t(best_exp_scope_t&& other) noexcept;
  best_exp_scope_t& operator=(best_exp_scope_t&&) = delete;
  ~best_exp_scope_t() { end(); }
  void end();

 private:
  std::int32_t id_;
  std::int32_t experience_ = 0;
  bool note_;
};

// Running totals of the step prices from the valet's best level towards
// the cap, starting with 0; empty for an absent valet. With the flag, it
// stops before the first total above the currency.
std::vector<std::int32_t> valet_buildup_costs(std::int32_t id, bool affordable_only);

struct buildup_result_t {
  info::level_result_t change;
  bool done = false;
};
buildup_result_t build_up_valet(std::int32_t id, std::int32_t steps);

// The player's youkon, held in 0 .. configuration 187; gives the change.
std::int32_t set_youkon(std::int32_t amount);
std::int32_t player_youkon();
// i = 0 .. 3 the value, 4 the sum of values 1 to 3; 0 when absent.
std::int32_t valet_youkon(std::int32_t id, std::int32_t i);
std::int32_t youkon_limit(std::int32_t id, std::int32_t i);
// Sets value i (0 .. 3) within 0 .. its limit; gives the change.
std::int32_t set_valet_youkon(std::int32_t id, std::int32_t i, std::int32_t target);
std::int32_t set_youkon_price(const valet_t& valet, std::int32_t i, std::int32_t target);
std::int32_t add_youkon_price(std::int32_t id, std::int32_t i, std::int32_t amount);

std::int32_t youriki_limit();
std::int32_t youriki_needed(std::int32_t rank);
std::int32_t valet_youriki(std::int32_t id);
std::int32_t set_valet_youriki(std::int32_t id, std::int32_t target);
std::int32_t valet_youriki_rank(std::int32_t id);
std::int32_t valet_youriki_rank_limit(std::int32_t id);
// The skill the race's master record opens at that youriki rank (1 to
// 15); 0 when none does.
std::int32_t valet_youriki_rank_skill(std::int32_t id, std::int32_t rank);
std::int32_t set_valet_youriki_rank(std::int32_t id, std::int32_t target);

struct rank_quote_t {
  // 1 the rank can be bought, -1 a lower rank than asked, 0 nothing.
  std::int32_t status = 0;
  std::int32_t cost = 0;
  std::int32_t required = 0;
  std::int32_t rank = 0;
};
rank_quote_t try_youriki_rank(std::int32_t id, std::int32_t current, std::int32_t target);
// Buys n ranks at once; false when the quote does not allow it.
bool buy_youriki_rank(std::int32_t id, std::int32_t ranks);

void normalize_spoofers();
// As add_valet; a resulting valet's capture counter goes, and the spoofers
// are brought in line.
add_valet_result_t add_valet_by_capture(std::int32_t id, std::int32_t requested_level);
void share_youkon(std::int32_t id);
void share_youriki_and_rank(const info::unitinf_t& unit);

}  // namespace tobiro::data
