// Every recipe id spawned through the game's catalogue: no call of any id
// falls to the stand-in, except the few whose routine nothing describes.
// A renamed dispatch name, a recipe naming a routine that is not written
// or a builder refusing its recipe's arguments shows here with its id.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "effects/catalogue/game_catalogue.h"
#include "effects/effect_spawner.h"
#include "effects/effect_table.h"
#include "effects/stand_in_effect.h"
#include "effects/kit/effect_harness.h"

namespace {

using namespace tobiro::effects;

// The game's catalogue, writing down each call it answers with the stand-in.
class stand_in_watch final : public effect_catalogue {
 public:
  catalogue_result build(const catalogue_call& call) override
  {
    catalogue_result made = game_.build(call);
    if (dynamic_cast<const stand_in_effect_t*>(made.effect) != nullptr) fallen.emplace_back(call.name);
    return made;
  }
  void play_se(std::string_view name, int volume_percent, double delay) override
  {
    game_.play_se(name, volume_percent, delay);
  }
  void set_group2(bool raised) override { game_.set_group2(raised); }

  std::vector<std::string> fallen;

 private:
  game_catalogue game_;
};

// The calls whose routine nothing describes: they keep the stand-in.
struct undescribed {
  int id;
  const char* call;
  const char* why;
};
const undescribed kUndescribed[] = {
    {139, "spawn_effect_139", "its smoke routine is described nowhere"},
    {140, "spawn_effect_140", "nor the delayed twin of that routine"},
    {287, "spawn_effect_287", "the routine reading the whole request is described nowhere"},
    {295, "spawn_effect_295", "the typed strike's four routines are described nowhere"},
    {295, "spawn_effect_295c", "the typed strike's four routines are described nowhere"},
    {295, "spawn_effect_295b", "the typed strike's four routines are described nowhere"},
    {295, "spawn_effect_295d", "the typed strike's four routines are described nowhere"},
    {296, "spawn_effect_295", "the larger typed strike takes the same four routines"},
    {296, "spawn_effect_295c", "the larger typed strike takes the same four routines"},
    {296, "spawn_effect_295b", "the larger typed strike takes the same four routines"},
    {296, "spawn_effect_295d", "the larger typed strike takes the same four routines"},
    {458, "spawn_effect_140", "the delayed twin of 139's routine again"},
    {580, "spawn_effect_580", "the routine after the ring wave is described nowhere"},
    {591, "spawn_effect_591", "its routine is described nowhere"},
    {632, "CYayoiSkill7", "how its ring of pillars stands is described nowhere"},
    {686, "spawn_effect_686", "the scattered routine beside the explosion is described nowhere"},
    {689, "spawn_effect_689", "the offset routine after the two sparks is described nowhere"},
};

bool undescribed_call(int id, const std::string& call)
{
  return std::any_of(std::begin(kUndescribed), std::end(kUndescribed),
                     [&](const undescribed& u) { return u.id == id && call == u.call; });
}

TEST(CatalogueEveryIdTest, NoCallFallsToTheStandInButTheUndescribedOnes)
{
  effect_kit::effect_harness harness;
  stand_in_watch watch;
  std::set<std::pair<int, std::string>> seen;
  // A zero value runs the steps kept for it; a value of 2 runs the repeated
  // ones, and a kind and second value of 1 the rows that read them.
  EffectSpawnParam plain, valued;
  plain.position = valued.position = {0.0f, 1.0f, 0.0f};
  plain.scale = valued.scale = 2.0f;
  valued.set_value(2.0f);
  valued.set_value2(1.0f);
  valued.variant = 1;
  for (int id = 1; id <= 731; ++id) {
    for (EffectSpawnParam block : {plain, valued}) {
      block.id = id;
      watch.fallen.clear();
      const spawned_effect made = effect_spawn_held(block, watch);
      for (const std::string& call : watch.fallen) seen.insert({id, call});
      clear_all_effects();
    }
  }
  for (const auto& [id, call] : seen)
    EXPECT_TRUE(undescribed_call(id, call)) << "id " << id << ": " << call << " shows as the stand-in";
  for (const undescribed& u : kUndescribed)
    EXPECT_TRUE(seen.contains({u.id, u.call}))
        << "id " << u.id << ": " << u.call << " is built now, though the list says: " << u.why;
}

}  // namespace
