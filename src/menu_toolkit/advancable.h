#pragma once
// Objects advanced once per frame by the root list, whether drawn or not
// (the pulsing cursors). Registration is explicit; destruction leaves.
#include "menu_toolkit/base_container.h"

namespace menu2 {

class CAdvancable {
 public:
  CAdvancable() = default;
  CAdvancable(const CAdvancable&) = delete;
  CAdvancable& operator=(const CAdvancable&) = delete;
  virtual void Advance(double seconds) = 0;
  virtual ~CAdvancable();
};

class CAdvancables : public CBaseContainer<CAdvancable> {
 public:
  // Adds at the front; false for null or an object already listed.
  bool Register(CAdvancable* advancable);
  void Remove(CAdvancable* advancable);
  void AdvanceAll(double seconds);
};

CAdvancables& GetAdvancables();

}  // namespace menu2
