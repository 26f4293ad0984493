/*
 * Checks which record a unit's AI uses in place of a skill that names alternatives. The resolver
 * answers with the replacement, or with null when the skill stays as it is, and it draws from the
 * unit's choice stream when two alternatives are open. The fixture puts one enemy on a small board
 * and reduces each answer to an id, while the tests watch the stream for draws that should not
 * happen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/logic/engine/ai_streams.h"
#include "battle/logic/step_board.h"
#include "battle/logic/engine/alternative_skill.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"

namespace {

using namespace tobiro;
using tobiro::battle::logic::resolve_alternative_skill;

// plain_skill and other_skill also serve as the answers: the records below name them as
// alternatives, so the returned id tells which one was taken.
constexpr std::int32_t plain_skill = 0x10000083;
constexpr std::int32_t other_skill = 0x10000094;
constexpr std::int32_t names_itself = 0x10000090;
constexpr std::int32_t first_missing = 0x10000091;
constexpr std::int32_t only_first = 0x10000092;
constexpr std::int32_t two_choices = 0x10000093;

// Notes the unit's choice stream and tells whether it moved since.
struct stream_check_t {
  // The memory is kept by reference and the value by copy, so moved() compares the live stream
  // with its state at construction. Build the check right before the call it watches.
  explicit stream_check_t(battle::logic::ai_t& ai) : ai(ai), before(battle::logic::choice_rng(ai).value()) {}
  bool moved() const { return battle::logic::choice_rng(ai).value() != before; }
  battle::logic::ai_t& ai;
  std::uint64_t before;
};

class AlternativeSkill : public range_kit::StepBoard {
 protected:
  void SetUp() override
  {
    StepBoard::SetUp();
    system = &board({"#####", "#000#", "#####"});
    npc = put_npc(*system, {1, 1}, battle::type_word_enemy);
  }

  // Gives 0 when the skill is unchanged. An unknown id gives 0 too, but fails the expectation
  // first.
  std::int32_t resolved_id(std::int32_t skill_id)
  {
    const info::skillinf_t* skill = data::find_skillinf(skill_id);
    EXPECT_NE(skill, nullptr) << std::hex << skill_id;
    const info::skillinf_t* used = skill ? resolve_alternative_skill(*skill, *npc) : nullptr;
    return used ? used->skill_id : 0;
  }

  battle::system_t* system = nullptr;
  std::shared_ptr<range_kit::step_npc_t> npc;
};

TEST_F(AlternativeSkill, TheRecordDecidesWhetherAndWhatToDraw)
{
  struct row_t {
    const char* name;
    std::int32_t skill;
    std::int32_t used;  // 0: unchanged
    bool draws;
  };
  for (const row_t& row : {
           row_t{"no alternatives", plain_skill, 0, false},
           row_t{"the first alternative is the skill itself", names_itself, 0, false},
           row_t{"a missing first alternative leaves the second", first_missing, other_skill, false},
           row_t{"a single alternative", only_first, plain_skill, false},
       }) {
    stream_check_t check{npc->ai_memory()};
    EXPECT_EQ(resolved_id(row.skill), row.used) << row.name;
    EXPECT_EQ(check.moved(), row.draws) << row.name;
  }
}

TEST_F(AlternativeSkill, TwoAlternativesAreDrawnEvenlyFromTheUnitsStream)
{
  battle::logic::generator_t& stream = battle::logic::choice_rng(npc->ai_memory());
  // A copy, while stream refers to the unit's own generator: assigning start back later rewinds
  // the unit itself.
  const battle::logic::generator_t start = stream;
  std::vector<std::int32_t> picks;
  int second = 0;
  for (int i = 0; i < 400; ++i) {
    picks.push_back(resolved_id(two_choices));
    ASSERT_TRUE(picks.back() == plain_skill || picks.back() == other_skill)
        << "only the first record of the kind names the alternatives";
    second += picks.back() == other_skill;
  }
  // An even draw gives 200 of 400 on average with a standard deviation of 10, so the bounds lie
  // five deviations away on either side.
  EXPECT_GT(second, 150);
  EXPECT_LT(second, 250);

  stream = start;
  for (const std::int32_t pick : picks) ASSERT_EQ(resolved_id(two_choices), pick) << "a restored stream repeats";
}

}  // namespace
