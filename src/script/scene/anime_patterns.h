#pragma once
// Animation patterns of picture layers: sequences of pages with waits and
// random branches, written as short texts and played against the layer's
// animation pages.
#include <string>

class CLayer;

// Appends the steps of the text to the named pattern of the layer (an
// empty layer is the current one; nothing without such a layer). Read
// without regard to case: "s" n sets the frame time to n ms; "p" a list
// like "0-3,5" shows those pages one frame time each (a range counts from
// the page before it); "w" n, n-m or -m waits n ms, or between n and m;
// "a[x, y]" goes on with one of the patterns x and y.
void SetAnimationText(const std::u16string& layer, const std::string& pattern, const std::string& text);
// Starts the pattern from its beginning, each wait drawn in its bounds.
void PlayAnimation(CLayer& layer, const std::string& pattern);
// Advances the playing pattern by the step; past its end it holds its last
// step.
void StepAnimationPattern(CLayer& layer, double step);
