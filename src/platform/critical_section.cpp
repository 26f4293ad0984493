/*
 * Holds one lock, built on first call even with threads racing.
 */
#include "platform/critical_section.h"

CRITICAL_SECTION& battle_text_lock()
{
  static CRITICAL_SECTION lock;
  return lock;
}
