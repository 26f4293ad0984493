#pragma once
// The scenario's input and page state: one for the program, surviving the
// scenario processes.
#include <cstdint>

struct ScenarioInputState {
  int32_t wheel = 0;            // wheel deltas since the last reset
  double input_grace_time = 0;  // while positive the frame's input counts as consumed
  double wheel_block_time = 0;  // while positive the wheel cannot advance
  uint8_t input_lock = 0;       // no advance or cancel until every watched input is released
  uint8_t stick_down_armed = 0;
  uint8_t pending_advance = 0;  // the next frame advances again
  // The pad read as keys while links wait: the key, its repeat time left
  // and whether the next send is a first press.
  uint16_t pad_key = 0;
  double pad_repeat = 0;
  uint8_t pad_first = 1;
  double wait_time = 0;  // a running script wait
  uint32_t elapsed_ms = 0;
  double reveal_clock = 0;
  // The page: set when the script waits for the player at a page end.
  int32_t page_wait = 0;
  int32_t saved_page_wait = 0;
  int32_t auto_wait = 0;        // milliseconds
  uint32_t wait_remaining = 0;  // milliseconds
  double voice_end_time = 0;    // absolute, 0 = none
  int32_t strict_wait = 0;      // 0 none, 1 armed, -1 skipped
  double text_remaining_time = 0;
  int32_t link_wait_count = 0;
  uint8_t restart_request = 0;
};

ScenarioInputState& ScenarioInput();

// The player's window is the active one: neither another program nor
// another window of ours (a dialog) has the focus.
bool MainWindowActive();

// The wheel accumulator back at the input back end's rest value.
void ResetWheel();

// Skip mode ends through the reading modes; without them only the skip
// flag is cleared.
void StopSkipping();
