#pragma once
// What scripts ask of the next choice menu: where it stands (fractions of
// the screen, centred by default) and its colour word (-1 the default).
#include <cstdint>

struct ChoiceMenuRequest {
  float x = 0.5f, y = 0.5f;
  std::uint32_t colour = 0xFFFFFFFFu;
};
ChoiceMenuRequest& GetChoiceMenuRequest();
