/*
 * Keeps one record pointer for the whole process and calls the table lookup only when the script
 * value differs from the remembered one.
 */
#include "game_data/store/current_difficulty.h"

#include "game_data/record_queries.h"
#include "script/script_variables.h"

namespace tobiro::data {

namespace {

difficulty_cache_t& cache()
{
  static difficulty_cache_t held;
  return held;
}

}  // namespace

difficulty_cache_t::difficulty_cache_t() : record_(&default_difficultyinf()) {}

const info::difficultyinf_t& difficulty_cache_t::get(std::int32_t value, difficulty_lookup_t lookup)
{
  if (value != value_) {
    value_ = value;
    // The address outlives this call, so the lookup must return a record held elsewhere, never a
    // temporary.
    record_ = &lookup(value);
  }
  return *record_;
}

void difficulty_cache_t::reset() { *this = difficulty_cache_t(); }

const info::difficultyinf_t& current_difficulty()
{
  return cache().get(GetScriptVariable("Difficulty"), find_difficultyinf);
}

void reset_current_difficulty() { cache().reset(); }

}  // namespace tobiro::data
