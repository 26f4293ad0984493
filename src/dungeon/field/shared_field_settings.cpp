/*
 * Hands out one settings object, built on the first call.
 */
#include "dungeon/field/shared_field_settings.h"

#include "backends/field_setting.h"

SFieldSetting& shared_field_settings()
{
  static SFieldSetting settings;
  return settings;
}
