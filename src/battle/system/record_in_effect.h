#pragma once
// The record a unit or floor object acts by.
#include "battle/system/unit_seam.h"

namespace tobiro::battle {

// The record in effect (a changed form's), else the one the object was made
// from; null without either.
inline const info::unitinf_t* record_in_effect(const object_t& object)
{
  return object.current_record ? object.current_record : object.record;
}

}  // namespace tobiro::battle
