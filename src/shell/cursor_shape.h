#pragma once
// The mouse-pointer shape the modes ask for. Shape 4 is applied at once and
// kept apart; any other shape becomes the pointer shape that the per-frame
// cursor update draws from the cursor table. 0 hides the pointer, 1 is the
// ordinary pointer.
#include <cstdint>

void SetCursorShape(int32_t shape);
// The pointer shape last set (never 4).
int32_t CurrentCursorShape();
// How often shape 4 was applied.
uint32_t ImmediateCursorApplications();
