#pragma once
// What the scripts' online functions ask of the online services beyond the
// info server's requests: the sign-in state and the update check. The
// functions ask only while the player allows the use of the network.
#include "foundation/service_slot.h"

class online_services_t {
 public:
  virtual ~online_services_t() = default;
  // A sign-in test against the information server succeeded.
  virtual bool signed_in() = 0;
  // The update server reports a newer version.
  virtual bool update_available() = 0;
};

// No online services: nobody is signed in and no update is found.
class null_online_services_t : public online_services_t {
 public:
  bool signed_in() override { return false; }
  bool update_available() override { return false; }
};

service_slot<online_services_t>& online_services();
