/*
 * Holds the reveal queue and the draw time that the message code shares; a record with a time of 0
 * or more is waiting, a negative one is drawn.
 */
#include "script/message/message_reveal.h"

#include <algorithm>

namespace {

std::int32_t g_draw_time = 0;
RevealQueue g_pending;

}  // namespace

std::int32_t& MessageDrawTime() { return g_draw_time; }

RevealQueue& PendingCharacters() { return g_pending; }

void DropPendingCharacters()
{
  g_pending.records.clear();
  g_pending.clock = 0;
}

bool TextAppearing()
{
  return std::any_of(g_pending.records.begin(), g_pending.records.end(),
                     [](const RevealRecord& r) { return r.time >= 0; });
}

void CompleteText()
{
  // Drawn records stay negative, since 0 would draw them a second time.
  for (RevealRecord& record : g_pending.records)
    if (record.time >= 0) record.time = 0;
}
