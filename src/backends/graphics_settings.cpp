/*
 * Holds the one settings record, built on first use.
 */
#include "backends/graphics_settings.h"

graphics_settings_t& graphics_settings() {
  static graphics_settings_t s;
  return s;
}
