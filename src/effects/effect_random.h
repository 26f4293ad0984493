#pragma once
// The effects' random reals, drawn from the process-wide xorshift128
// generator (what effects show never decides an outcome).

// Uniform in [min(a, b), max(a, b)); equal bounds give the bound without a
// draw.
double effect_rand_range(double a, double b);
// lo + (hi - lo) * (d0 + d1 * 2^32) / 2^64 from two 32-bit draws.
double xorshift_uniform_real(double lo, double hi);
