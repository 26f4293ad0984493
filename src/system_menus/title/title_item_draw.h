#pragma once
// How a title item looks in a state: its animations' pose, and its drawing
// with shadow, tint and glow.
#include <cstdint>
#include <span>

struct title_item;

enum title_draw_state : int32_t { kTitleNormal = 0, kTitleHover = 1, kTitleSelected = 2 };

struct title_pose {
  float offset[2] = {0.0f, 0.0f};
  float scale[2] = {1.0f, 1.0f};
  float turns = 0.0f;
  float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // red, green, blue, alpha factors
};

// The pose of the item's animations for the requested state: in a run of
// records of one kind the first unfinished one is in force.
title_pose EvaluateTitleAnimations(const title_item& item, int32_t state);
// Advances every running animation by the step; one that reaches its end
// stops (duration 0).
void AdvanceTitleAnimations(title_item& item, double step);

// Draws the items in the requested state (each in the image of the next
// lower state when it has none) with the glow brightness 0..255; `hover_time`
// serves the hover balloon. The shadows of all of them go first, under one
// blend, so that they reach the device as one batch and lie under every item
// of the group.
void DrawTitleItems(std::span<const title_item* const> items, int32_t state, float glow, double hover_time);
