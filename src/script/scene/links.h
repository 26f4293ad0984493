#pragma once
// Links: sprites and picture layers of the scene that the player clicks to
// decide. Links of one code form a group that lights up and is chosen
// together; the decision comes back through the script variable "Code".
// While links wait, the script is held by the link wait count.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/win_types.h"

// Animation states of a sprite link.
enum LinkAnimation : int32_t {
  LinkNormal = 0,
  LinkHovered = 1,  // loops
  LinkChosen = 2,
  LinkEntering = 3,
  LinkLeaving = 4,
};

struct LinkEntry {
  std::u16string name;  // of a sprite or a picture layer
  int32_t code = 0;
  std::map<int32_t, std::string> animations;  // by state
};

struct LinkState {
  int32_t shown = 0;
  int32_t hovered = -1;
  uint8_t cancel_allowed = 0;
  uint8_t cancel_held = 0;
  std::u16string cancel_target;
};

std::vector<LinkEntry>& Links();
LinkState& GetLinkState();

// `_setlink`: a link on the sprite of that name, with the animations of
// states 0 to 4 up to the first empty name; nothing without the sprite.
void SetLink(const std::u16string& name, int32_t code, std::span<const std::string> animations);
// `_startlink`: the links answer the player; the cursor may be put on the
// named link; a cancel chooses the cancel-target link when it exists.
void StartLinks(bool cancel_allowed, const std::u16string& cursor_link, const std::u16string& cancel_target);
void ClearLinks();
// The link of the index, or -1 for a cancel (which chooses the cancel
// target when it exists). The index chosen; -1 when nothing was.
int32_t ChooseLink(int32_t index);
// The player's cancel: the count of the waiting links drops with it unless
// a cancel target was chosen, whose choice lowers it itself.
void CancelLinkChoice();
// Whether a link of the name exists (any link for an empty name).
bool HasLink(std::u16string_view name);

// Every link of the code's group lights up, or goes back.
void EnterLinkGroup(int32_t code);
void LeaveLinkGroup(int32_t code);

// The link under the pointer (back-buffer pixels) becomes the hovered one.
void HoverLinks(POINT cursor);
// No link stays hovered: the hovered one's group goes back (the backlog
// view opens over the links).
void LeaveHoveredLink();
// The link an arrow key picks from the hovered link (else the pointer):
// the best direction score, else, without a hovered link, the nearest;
// -1 for none.
int32_t PickLinkByKey(int vk, POINT cursor);
// Moves the pointer onto that link.
void NavigateLinks(int vk, POINT cursor);
// The scenario window's messages while links are shown; true when consumed.
bool OnLinkMessage(uint32_t message, uintptr_t wparam, intptr_t lparam);
// The pad's stick and buttons as keys while links exist, repeating.
void PadToLinkKeys(double step);
// Where a link's object stands; false when it is gone.
bool LinkPoint(const LinkEntry& link, float& x, float& y);
