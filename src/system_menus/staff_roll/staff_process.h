#pragma once
// The "Staffroll" process: it plays the loaded rolls over the scenario,
// fades to the background colour in 4 seconds once they are over or
// skipped, captures the last frame into the scenario's "BG" layer and
// removes itself, so that the script goes on where it started the roll.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "shell/process.h"

class CStaffRoll;

class CStaffProcess : public CProcess {
 public:
  CStaffProcess();
  // Releases every roll and leaves the process stack.
  ~CStaffProcess() override;

  int32_t Update(double step) override;
  void Draw() override;
};

struct staff_roll_state {
  CStaffProcess* process = nullptr;
  bool dark = false;
  bool finished = false;
  double fade = std::numeric_limits<double>::max();  // max: not fading
  uint32_t skip = 0;                                 // StaffSkip as read at the start
  std::vector<std::unique_ptr<CStaffRoll>> rolls;
};
staff_roll_state& StaffRollState();

// Where the process reads the music's elapsed milliseconds and the keys
// that skip and hurry it; tests replace them.
struct staff_roll_io {
  std::function<uint32_t()> music_elapsed;
  std::function<bool()> hurry_held;  // Ctrl
  std::function<bool()> skip_held;   // Esc or the right mouse button
};
staff_roll_io& StaffRollIo();

// Starts the roll of the data file; false (logged) when it does not load,
// though the process runs and fades out.
bool BeginStaffroll(const std::u16string& name, bool dark);

// Provides `_BeginStaffroll`.
void InstallStaffRollFunctions();
