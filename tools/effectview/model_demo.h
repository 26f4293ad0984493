#pragma once
// The procedural models of effectview --model: a shock ring, a dome, a
// fading pillar and an ice cone that shatters at its end.

// Puts the four models up in the effect table and prints one line each.
void put_up_model_demo();
