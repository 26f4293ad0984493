// The smaller resets the scripts ask for between runs: the party's status
// and levels after a defeat or a return to the surface, a fresh set of run
// seeds, the inventory's appraisals and curses, and the status set-ups the
// scripts use for testing. They change the store only; the changed
// sections are encoded again at the next save.
#pragma once

#include <cstdint>

namespace tobiro::data {

// Notes every member's best experience, removes the valets recorded as
// valets, drops the party status, then either puts the player and every
// valet back to level 1 (reset_levels) or gives each its best experience
// back; the active valets are emptied.
void reset_status(bool reset_levels);

// Four new words of a process-wide sequence become integer entries 8 to
// 11; the battle rules' cache and the dungeon objects are dropped.
void reset_run_seeds();

// Every item of the inventory identified, every piece uncursed and taken
// from an owner who left the party; the dungeon's appraisals forgotten.
void reset_item_states();

struct test_status_t {
  std::int32_t level = 1;
  double hp_ratio = 1.0;
  std::int32_t mp = 0;
  float dp = 0.0f;
  std::int32_t tp = 0;
  std::int32_t valet_level = 1;
  double valet_hp_ratio = 1.0;
};

// The player at the level with hit points of that share of the first
// player character's maximum (at least 1), the status gauges as given;
// every valet with a unit record at the valet level with that share of its
// own maximum (full from 1 up).
void test_status(const test_status_t& setup);

// The player at the level; hit points full from a share of 1 up, else that
// share of the player's final maximum, rounded, at least 1.
void test_status_from_player(const test_status_t& setup);

}  // namespace tobiro::data
