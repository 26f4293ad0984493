#pragma once
// The "Title" process: it shows the title items, lets the player point at
// them with the mouse, the keys or a pad, writes the chosen item's value to
// "Result" and calls the item's script. While a called script runs above
// it, it stays below as a frozen picture until ActiveMouse wakes it.
#include "shell/process.h"

class CTitleProcess : public CProcess {
 public:
  CTitleProcess();
  // Closes the balloon and the recollection menu and destroys the title state.
  ~CTitleProcess() override;

  int32_t Update(double step) override;
  void Draw() override;
  int32_t OnMessage(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam) override;
};

// The running title process, null when there is none.
CTitleProcess* TitleProcess();
// Creates and pushes the process unless one runs; sets "Result" to 0 and
// refreshes the pointer when a title state exists.
void ExecTitle();
// Releases the running process (which destroys the title state).
void ReleaseTitleProcess();
// Refreshes the pointer, locks the input and wakes the frozen process.
void ActivateTitle();
// Draws the title once into the back buffer.
void DrawTitleScreen();
// Draws the title and captures it into the scenario layer (none: "BG").
void CaptureTitleScreen(const char16_t* layer);
