#include "shell/cursor_shape.h"

namespace {
int32_t pointer_shape = 1;
uint32_t immediate_applications = 0;
}  // namespace

void SetCursorShape(int32_t shape)
{
  if (shape == 4) {
    ++immediate_applications;
    return;
  }
  pointer_shape = shape;
}

int32_t CurrentCursorShape() { return pointer_shape; }

uint32_t ImmediateCursorApplications() { return immediate_applications; }
