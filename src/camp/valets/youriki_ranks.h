// The youriki menu's arithmetic: the rank items offered for a valet with
// what stops each of them, the valet row's colour, where the cursor starts
// and the reset back to rank 0.
#pragma once

#include <cstdint>
#include <vector>

namespace tobiro::camp {

enum class youriki_state_t : std::int32_t {
  buyable = 0,
  barred = 1,   // the valet cannot take youriki at all
  reached = 2,  // the rank is already held
  youriki_short = 3,
  money_short = 4,
};

struct youriki_rank_t {
  std::int32_t skill_id = 0;  // 0 when the rank opens no skill
  youriki_state_t state = youriki_state_t::barred;
  std::int32_t target_rank = 0;
  std::int32_t rank_step = 0;  // ranks above the valet's present one
  std::int32_t youriki_needed = 0;
  // A rank held or free from here shows what it costs from rank 0.
  std::int32_t cost = 0;
};

// One item per rank 1 .. the valet's rank limit.
std::vector<youriki_rank_t> youriki_ranks(std::int32_t valet);

// Yellow when no rank is left, grey while rank 1 needs more youriki than
// the valet holds, white otherwise.
std::uint32_t youriki_row_colour(std::int32_t valet);

std::uint32_t youriki_rank_colour(youriki_state_t state);
// The rank line's format text: 189 buyable, 191 reached, 190 otherwise.
std::int32_t youriki_rank_format(youriki_state_t state);
// The notice a refused rank tells (164, 165 or 114); 0 when it tells none.
std::int32_t youriki_rank_notice(youriki_state_t state);

// The menu item the cursor starts on: the highest buyable rank (item 0 is
// the valet's name), else the back item after the reset item.
std::size_t youriki_start_item(const std::vector<youriki_rank_t>& ranks);

// The reset item's payload: 62 asks (text 186) when there is a rank to
// give back, 188 only tells that there is none.
std::int32_t youriki_reset_payload(std::int32_t valet);

// Puts the rank back to 0 (the spoofers of the valet's group follow);
// true when it now reads 0, which is when text 187 tells it.
bool reset_youriki_rank(std::int32_t valet);

}  // namespace tobiro::camp
