#pragma once
// Touch areas and idle calls of standing pictures: a click inside an area
// of a picture calls a script function, and so does a picture the player
// leaves alone for a number of seconds. Entries go with their picture.
#include <string>
#include <vector>

struct TouchArea {
  std::string function;         // a global script function
  float x = 0, y = 0;           // the centre's offset from the layer's position, pixels
  float width = 0, height = 0;  // before the layer's scale
};

struct IdleCall {
  std::string function;
  double period = 0;  // seconds
  double remaining = 0;
};

struct StandTouchEntry {
  std::u16string layer;  // the layer's exact name
  std::vector<TouchArea> areas;
  std::vector<IdleCall> idle_calls;
};

// In registration order.
std::vector<StandTouchEntry>& StandTouches();
// An empty name is the current layer; names are compared exactly.
StandTouchEntry* FindStandTouchEntry(const std::u16string& layer);

// Offsets of magnitude below 1 are fractions of the screen; all four
// numbers are then taken by the screen scale.
void AddStandTouchArea(const std::u16string& layer, const std::string& function, float x, float y, float width,
                       float height);
void AddStandIdleCall(const std::u16string& layer, const std::string& function, double seconds);

// One frame's input as the touch check reads it.
struct StandTouchInput {
  int32_t cursor_x = 0, cursor_y = 0;  // back-buffer pixels
  bool click = false;                  // the left button went down
  bool activity = false;               // the mouse moved, or a direction fired
};
using StandTouchCall = void (*)(const std::string& function);
StandTouchInput ReadStandTouchInput();
// A choice, a balloon, a system-menu page or the backlog holds the
// reactions of the standing figures.
bool StandReactionsBlocked();

// The per-frame check: nothing while a choice, a balloon, a system-menu
// page or the backlog is open. Entries whose layer is gone leave.
void UpdateStandTouches(double step);
// The check itself on a given input, calling through `call`.
void RunStandTouches(double step, const StandTouchInput& input, StandTouchCall call);
