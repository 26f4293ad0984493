#pragma once
// What the message window asks of the save points, not built yet: the page
// count and the snapshot mark. Each is installed by that part; while one is
// missing its step is skipped.
struct MessageWindowHooks {
  // Save points: one more page since the last one, and the snapshot mark.
  void (*count_page)() = nullptr;
  void (*mark_snapshot)() = nullptr;
};
MessageWindowHooks& MessageWindowHooksInstance();
