#pragma once
// What the scripts' online functions ask of the online services beyond the
// info server's requests: the sign-in state and the update check, which the
// services install. While one is missing nobody is signed in and no update
// is found. The functions ask only while the player allows the use of the
// network.

struct OnlineServiceHooks {
  // A sign-in test against the information server succeeded.
  bool (*signed_in)() = nullptr;
  // The update server reports a newer version.
  bool (*update_available)() = nullptr;
};
OnlineServiceHooks& OnlineServiceHooksInstance();
