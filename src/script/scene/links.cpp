/*
 * Keeps the list of links and the single choice state, and carries a choice from registration to
 * its answer. SetLink fills the list, StartLinks raises the link wait count that holds the script,
 * and ChooseLink writes "Code", empties the list and lowers the count. Sprite animations are
 * chained by an end callback: a finished transition starts a looping state, and a finished chosen
 * animation gives back the extra count raised for it. During a replay StartLinks takes the
 * recorded choice instead of waiting. Links hold names, not pointers, so the sprite or layer is
 * looked up at each use and a vanished one is passed over.
 */
#include "script/scene/links.h"

#include "foundation/data_name.h"
#include "foundation/log.h"
#include "menu_toolkit/widgets.h"
#include "script/message/message_layers.h"
#include "script/message/mode_indicator_sprite.h"
#include "script/replay_state.h"
#include "script/scene/save_points.h"
#include "script/scenario_input.h"
#include "script/scene/scenario_sounds.h"
#include "script/scene/scene_objects.h"
#include "script/script_variables.h"
#include "shell/cursor_shape.h"
#include "shell/pointer_glide.h"
#include "shell/settings.h"

namespace {

constexpr uint32_t kPlayLooping = 25;
constexpr uint32_t kPlayOnce = 9;
// Shares end_argument with the LinkAnimation state to play next, so it must stay outside that
// enum's values.
constexpr uintptr_t kChosenEnd = 100;
constexpr float kLitRate = 3.0f;
constexpr float kDimRate = 0.5f;
constexpr int kStateCount = 5;

void PlayState(ISprite& sprite, const LinkEntry& link, int32_t state, uint32_t flags)
{
  const auto it = link.animations.find(state);
  sprite.PlayByName(it != link.animations.end() ? it->second.c_str() : "", flags, 0);
}

// Null once the list has been emptied, so a transition that ends after that starts no loop.
const LinkEntry* LinkOfSprite(const ISprite* sprite)
{
  for (const LinkEntry& link : Links())
    if (FindSprite(link.name) == sprite) return &link;
  return nullptr;
}

// The end of an entering, leaving or chosen animation.
int32_t OnLinkAnimationEnd(ISprite* sprite, double, uintptr_t next)
{
  // The handler works once: it is removed before PlayState starts the loop, which then runs
  // without one.
  sprite->end_callback = nullptr;
  sprite->end_argument = 0;
  if (next == kChosenEnd) {
    // Gives back the count that ChooseLink raised for this sprite; the script stays held until the
    // last chosen animation has done so.
    --ScenarioInput().link_wait_count;
    GetLinkState().hovered = -1;
    return 1;
  }
  if (const LinkEntry* link = LinkOfSprite(sprite)) PlayState(*sprite, *link, static_cast<int32_t>(next), kPlayLooping);
  return 1;
}

// Handlers set by other code are left alone. Unless asked for, the chosen handler stays as well,
// because the count raised for it is lowered only when it runs.
void DropEndHandler(ISprite& sprite, bool chosen_too)
{
  if (sprite.end_callback != OnLinkAnimationEnd) return;
  if (!chosen_too && sprite.end_argument == kChosenEnd) return;
  sprite.end_callback = nullptr;
  sprite.end_argument = 0;
}

// Every link of the group: a sprite plays its transition once and then its
// looping state; a picture layer changes its highlight rates.
void ChangeGroup(int32_t code, bool entering)
{
  // Entering plays state 3 once and then loops 1; leaving plays 4 once and then loops 0.
  const int32_t transition = entering ? LinkEntering : LinkLeaving;
  const int32_t settled = entering ? LinkHovered : LinkNormal;
  for (const LinkEntry& link : Links()) {
    if (link.code != code) continue;
    if (CSprite* sprite = FindSprite(link.name)) {
      // The handler of an interrupted transition must go first, or its end could still start the
      // loop of the state just left.
      DropEndHandler(*sprite, false);
      if (link.animations.count(transition)) {
        PlayState(*sprite, link, transition, kPlayOnce);
        sprite->end_callback = OnLinkAnimationEnd;
        // The looping state travels in the argument and comes back to OnLinkAnimationEnd as
        // `next`.
        sprite->end_argument = static_cast<uintptr_t>(settled);
      } else {
        PlayState(*sprite, link, settled, kPlayLooping);
      }
    } else if (CLayer* layer = FindLayer(link.name)) {
      layer->highlight_rate[0] = layer->highlight_rate[1] = entering ? kLitRate : kDimRate;
    }
  }
}

// Touches neither the list nor the wait count; callers settle those themselves.
void ResetLinkState()
{
  LinkState& state = GetLinkState();
  state.shown = 0;
  state.cancel_allowed = state.cancel_held = 0;
  state.cancel_target.clear();
  state.hovered = -1;
}

int32_t FindLinkIndex(std::u16string_view name)
{
  const std::vector<LinkEntry>& links = Links();
  for (size_t i = 0; i < links.size(); ++i)
    if (same_data_name(links[i].name, name)) return static_cast<int32_t>(i);
  return -1;
}

// A queued move of the layer: where it ends.
bool MoveTarget(const CLayer& layer, float& x, float& y)
{
  // Only the first queued move counts. A relative one is added to the current position: a move by
  // 50 from x 100 ends at 150.
  for (const SceneAction& action : layer.actions) {
    if (action.type != ActionMoveTo && action.type != ActionMoveBy) continue;
    x = action.Value1();
    y = action.Value2();
    if (action.type == ActionMoveBy) x += layer.position[0], y += layer.position[1];
    return true;
  }
  return false;
}

void PutCursorOnLink(const std::u16string& name)
{
  float x = 0, y = 0;
  const CLayer* layer = FindLayer(name);
  const CSprite* sprite = FindSprite(name);
  // A layer still sliding in gets the pointer at its destination, not where it is now. A layer
  // without a queued move, and without a sprite of the same name, leaves the pointer alone.
  const bool moving = layer && MoveTarget(*layer, x, y);
  if (!moving && !sprite) return;
  if (!moving) x = sprite->x, y = sprite->y;
  menu2::WarpMenuPointer(POINT{static_cast<LONG>(x), static_cast<LONG>(y)});
}

}  // namespace

void EnterLinkGroup(int32_t code) { ChangeGroup(code, true); }
void LeaveLinkGroup(int32_t code) { ChangeGroup(code, false); }

std::vector<LinkEntry>& Links()
{
  static std::vector<LinkEntry> links;
  return links;
}

LinkState& GetLinkState()
{
  static LinkState state;
  return state;
}

bool HasLink(std::u16string_view name) { return name.empty() ? !Links().empty() : FindLinkIndex(name) >= 0; }

bool LinkPoint(const LinkEntry& link, float& x, float& y)
{
  if (const CSprite* sprite = FindSprite(link.name)) {
    x = sprite->x, y = sprite->y;
    return true;
  }
  if (const CLayer* layer = FindLayer(link.name)) {
    x = layer->position[0], y = layer->position[1];
    return true;
  }
  return false;
}

void SetLink(const std::u16string& name, int32_t code, std::span<const std::string> animations)
{
  const ReplayState& replay = GetReplayState();
  // Until the replay reaches its stop no links are registered; StartLinks answers from the record.
  if (replay.replaying && !replay.stop_reached) return;
  CSprite* sprite = FindSprite(name);
  if (!sprite) return;
  LinkEntry link;
  link.name = name;
  link.code = code;
  // The position in the list is the state, and the first empty name ends it: "a", "b", "", "d"
  // gives states 0 and 1, and "d" is not read.
  for (size_t i = 0; i < animations.size() && i < kStateCount && !animations[i].empty(); ++i)
    link.animations[static_cast<int32_t>(i)] = animations[i];
  LinkState& state = GetLinkState();
  state.shown = 0;
  state.cancel_allowed = state.cancel_held = 0;
  Links().push_back(std::move(link));
  // `link` has been moved from, so the stored entry is used.
  PlayState(*sprite, Links().back(), LinkNormal, kPlayLooping);
}

void StartLinks(bool cancel_allowed, const std::u16string& cursor_link, const std::u16string& cancel_target)
{
  MarkSnapshotPoint();
  // No count is raised on this path, so the script runs on without waiting for the player.
  if (Replaying()) {
    const ChoiceRecord* record = TakeRecordedChoice();
    if (record)
      SetScriptVariable("Code", record->code);
    else
      debug_log("Script Loading Error. startlink");
    if (!(cancel_allowed && record && record->result < 0)) ClearLinks();
    ResetLinkState();
    return;
  }
  HideMessageLayers(true);
  ShowModeIndicator(false);
  // Balanced by ChooseLink when a link is chosen, or by CancelLinkChoice when a cancel has no
  // target.
  ++ScenarioInput().link_wait_count;
  SetCursorShape(1);
  if (settings::CursorAutoMove && !cursor_link.empty()) {
    PutCursorOnLink(cursor_link);
    CancelPointerGlide();
  }
  LinkState& state = GetLinkState();
  state.hovered = -1;
  state.shown = 1;
  state.cancel_allowed = state.cancel_held = cancel_allowed ? 1 : 0;
  state.cancel_target = cancel_target;
}

void ClearLinks()
{
  // Chosen handlers survive: ChooseLink calls this right after setting them, and they still have
  // to lower the count.
  for (const LinkEntry& link : Links())
    if (CSprite* sprite = FindSprite(link.name)) DropEndHandler(*sprite, false);
  Links().clear();
}

int32_t ChooseLink(int32_t index)
{
  LinkState& state = GetLinkState();
  std::vector<LinkEntry>& links = Links();
  const int32_t count = static_cast<int32_t>(links.size());
  if (index < 0) {
    // A refused cancel changes nothing.
    if (!state.cancel_allowed) return -1;
    if (state.hovered >= 0 && state.hovered < count) LeaveLinkGroup(links[state.hovered].code);
    index = state.cancel_target.empty() ? -1 : FindLinkIndex(state.cancel_target);
    // A cancel without a usable target ends the choice with -1 in "Code". The wait count is not
    // lowered here; CancelLinkChoice does that on seeing the -1.
    if (index < 0) {
      ClearLinks();
      ResetLinkState();
      PlayScenarioSound(u"se002");
      SetScriptVariable("Code", -1);
      if (!Replaying()) ChoiceHistory().push_back({-1, -1});
      return -1;
    }
  }
  if (index >= count) return -1;
  // Copied because ClearLinks below destroys the entry.
  const int32_t code = links[index].code;
  for (const LinkEntry& link : links) {
    if (CSprite* sprite = FindSprite(link.name)) {
      DropEndHandler(*sprite, true);
      if (link.code != code || !link.animations.count(LinkChosen)) continue;
      PlayState(*sprite, link, LinkChosen, kPlayOnce);
      // Only an animation that really started may add to the count, since its end is what lowers
      // it. With two such sprites the count goes from 1 to 3, drops to 2 below, and reaches 0 when
      // both have ended.
      if (sprite->flags & ISprite::FLAG_PLAYING) {
        ++ScenarioInput().link_wait_count;
        sprite->end_callback = OnLinkAnimationEnd;
        sprite->end_argument = kChosenEnd;
      }
    } else if (CLayer* layer = FindLayer(link.name)) {
      layer->highlight_rate[0] = layer->highlight_rate[1] = kDimRate;
    }
  }
  SetScriptVariable("Code", code);
  ClearLinks();
  ResetLinkState();
  --ScenarioInput().link_wait_count;
  CancelPointerGlide();
  PlayScenarioSound(u"se001");
  // `index` is the position in the list before it was emptied, and is the cancel target's when a
  // cancel led here.
  if (!Replaying()) ChoiceHistory().push_back({index, code});
  return index;
}
