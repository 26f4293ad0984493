#pragma once
// Counts over what the probe recorded and over the live effect table: the
// numbers most effect tests hold a class to.
#include <string>

#include "effects/effect.h"
#include "effects/effect_table.h"
#include "effect_harness.h"

namespace effect_kit {

// Elements the probe saw drawn with the texture.
int count_of(const effect_probe& probe, const std::string& texture);
// Table entries the probe saw of the class.
int entries_of(const effect_probe& probe, const std::string& class_name);

// Effects of class T alive in the table now.
template <class T>
int live_of()
{
  int n = 0;
  for (tobiro::effects::CEffect* e : tobiro::effects::effect_table().entries)
    n += dynamic_cast<T*>(e) != nullptr ? 1 : 0;
  return n;
}

}  // namespace effect_kit
