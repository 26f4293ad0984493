/*
 * Defines the slot that holds the script package service, with the null implementation as its
 * default.
 */
#include "script/script_package.h"

#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

service_slot<script_package_service>& script_package()
{
  return null_object_slot<script_package_service, null_script_package_service>();
}
const slot_listing listed_script_package{script_package};
