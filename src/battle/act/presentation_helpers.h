// Small services the presentation orders share.
#pragma once

namespace tobiro::battle::act {

// A real between the bounds, given in either order, from the process-wide
// generator (presentation only: no outcome draws from it); equal bounds
// give the bound without a draw.
double random_between(double a, double b);

}  // namespace tobiro::battle::act
