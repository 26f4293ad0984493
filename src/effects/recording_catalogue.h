// A catalogue that builds nothing and writes down what it was asked, in
// order: the calls with their arguments, the sounds and the group-2 flag.
// Tests and the effect viewer spawn through it.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "effects/effect_catalogue.h"

namespace tobiro::effects {

struct recorded_entry {
  enum class type { call, sound, group2 };
  type what = type::call;
  std::string name;                 // the class, routine or sound
  std::vector<catalogue_arg> args;  // texts point into the recipe table
  int volume = 100;
  double delay = 0.0;
  bool raised = false;
};

class recording_catalogue : public effect_catalogue {
 public:
  catalogue_result build(const catalogue_call& call) override;
  void play_se(std::string_view name, int volume_percent, double delay) override;
  void set_group2(bool raised) override;

  const std::deque<recorded_entry>& entries() const { return entries_; }
  // The names of the calls, or of the sounds, in order.
  std::vector<std::string> call_names() const;
  std::vector<std::string> sound_names() const;
  // The call whose build returned `effect`, or null.
  const recorded_entry* call_of(const CEffect* effect) const;
  void clear() { entries_.clear(); }

 private:
  std::deque<recorded_entry> entries_;
};

// One line per entry, e.g. `CExplode(position (1, 2, 3), 1.3, 0x8cc85032, ~)`
// or `play_se ef082 volume 100 delay 0`.
std::string describe(const recorded_entry& entry);

}  // namespace tobiro::effects
