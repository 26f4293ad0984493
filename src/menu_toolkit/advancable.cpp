/*
 * Holds the single list of objects to advance; adding, removing and the pass over it run under the
 * toolkit lock.
 */
#include "menu_toolkit/advancable.h"

#include "menu_toolkit/toolkit_lock.h"

#include <mutex>

namespace menu2 {

CAdvancable::~CAdvancable() { GetAdvancables().Remove(this); }

CAdvancables& GetAdvancables()
{
  static CAdvancables list;
  return list;
}

bool CAdvancables::Register(CAdvancable* advancable)
{
  std::lock_guard guard(GetLock());
  if (!advancable || Contains(advancable)) return false;
  elements.push_front({advancable, 0});
  Changed();
  OnAdded();
  return true;
}

void CAdvancables::Remove(CAdvancable* advancable)
{
  std::lock_guard guard(GetLock());
  // Destructors call this even for objects that never registered, so a miss leaves the revision
  // alone.
  if (!Erase(advancable)) return;
  revision = NextNonZero(revision);
  Validate();
}

void CAdvancables::AdvanceAll(double seconds)
{
  std::lock_guard guard(GetLock());
  order_stale = false;
  Pass([&](CAdvancable* a) {
    a->Advance(seconds);
    // Cleared after each call, so the flag isn't left set by an Advance.
    order_stale = false;
    return false;
  });
}

}  // namespace menu2
