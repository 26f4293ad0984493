/*
 * Builds the current window's frame sprite and layout points on first need. CreateMessageFrame
 * makes the lower window's frame before the upper one's, and MakeFrame sets default points, loads
 * the sprite and then refines the points from its data. Window code finds its window through
 * MsgUpper, so that flag is switched while the other window is built.
 */
#include "script/message/message_window.h"

#include "foundation/file_layer.h"
#include "foundation/resource_paths.h"
#include "script/message/message_layer_set.h"
#include "script/message/message_controls.h"
#include "script/message/message_buttons.h"
#include "script/script_services.h"
#include "script/sprite/sprite.h"
#include "script/sprite/sprite_data.h"
#include "script/system_flags.h"

#include <string>
#include <vector>

namespace {

constexpr int kSpritePathKind = 5;
constexpr const char16_t* kDefaultFrame = u"message";

bool DefaultFrameExists()
{
  // The file is looked up once per run; a default frame added later is not noticed.
  static const bool exists = file_exists(make_resource_path(resource_path_kinds, kSpritePathKind, kDefaultFrame));
  return exists;
}

// The frame's layout points: the first number list of its sprite, each
// entry x in the low and y in the high 16 bits.
std::vector<FrameLayoutPoint> FramePoints(const ISprite& frame)
{
  std::vector<FrameLayoutPoint> points;
  if (!frame.data || frame.data->file.lists.empty()) return points;
  // Both halves are signed: 0x0014FFF6 gives x -10 and y 20.
  for (const std::int32_t entry : frame.data->file.lists.front())
    points.push_back({std::int16_t(entry & 0xFFFF), std::int16_t(std::uint32_t(entry) >> 16)});
  return points;
}

bool MakeFrame(MessageLayerSet& slot, bool upper)
{
  const MessageScreenMetrics m = CurrentMessageScreenMetrics();
  // Default points come first, because the sprite is placed at point 0 and a window whose frame is
  // absent still needs a layout.
  if (!slot.PointsComputed()) slot.points = ComputeMessageWindowPoints(m, upper, {});
  std::u16string name = slot.frame_name;
  if (name.empty()) {
    if (!DefaultFrameExists()) return false;
    name = kDefaultFrame;
  }
  // A name starting with '*' asks for no frame.
  if (name[0] == u'*') return false;
  ISprite* frame = ISprite::Create(name.c_str(), 1);
  if (!frame) return false;
  frame->PlayByName("FRAME", 0, 0);
  frame->filter = m.scale == 1.0 ? 1 : 2;
  frame->scale_x = frame->scale_y = float(m.scale);
  frame->x = float(slot.points.point[0].x);
  frame->y = float(slot.points.point[0].y);
  slot.frame = frame;
  const std::vector<FrameLayoutPoint> points = FramePoints(*frame);
  if (!points.empty()) slot.points = ComputeMessageWindowPoints(m, upper, points);
  // The buttons belong to the lower window's frame only, and are made after its final points are
  // known.
  if (!upper) {
    const MessagePoint origin = slot.points.point[0];
    GetMessageButtons().Make(frame, {m.width, m.height, m.scale, m.y1, slot.points.split_line, {origin.x, origin.y}});
  }
  return true;
}

}  // namespace

bool CreateMessageFrame()
{
  MessageLayerSet& slot = CurrentMessageLayerSet();
  if (slot.frame) return true;
  const bool upper = CurrentMessageWindowIndex() == 1;
  // The slot reference was taken before the flag changes, so it still names the upper window
  // afterwards. A lower window that gets no frame does not stop the upper one.
  if (upper && !MessageWindowSlot(0).frame) {
    StoreSystemFlagValue(MsgUpper, 0);
    MakeFrame(MessageWindowSlot(0), false);
    StoreSystemFlagValue(MsgUpper, 1);
  }
  return MakeFrame(slot, upper);
}

bool BacklogViewOpen() { return scenario_backlog()->view_open(); }
