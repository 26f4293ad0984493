/*
 * Counts exact matches of a texture or class name in the probe's record, so effects and billboards
 * already gone still count.
 */
#include "probe_counts.h"

namespace effect_kit {

int count_of(const effect_probe& probe, const std::string& texture)
{
  int n = 0;
  for (const auto& e : probe.record().elements) n += e.texture == texture ? 1 : 0;
  return n;
}

int entries_of(const effect_probe& probe, const std::string& class_name)
{
  int n = 0;
  for (const auto& e : probe.record().entries) n += e.class_name == class_name ? 1 : 0;
  return n;
}

}  // namespace effect_kit
