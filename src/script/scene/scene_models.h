#pragma once
// The animated characters of the scenario scene: a model with a name and a
// queue of timed actions, made from its settings file or copied from
// another figure, and the lips moved by the voices of its character.
#include <cstdint>
#include <string>
#include <string_view>

#include "script/scene/scene_objects.h"

// The first figure of exactly that name, without regard to case.
CL2DModel* FindModel(std::u16string_view name);

// Replaces the entries of the name (kind 4 without a name: "BG") by a
// figure of the settings "model\MODEL" (".model3.json"), or by a copy of
// the figure named after a '#'. Null while the characters' layer is not
// running or when the model cannot be loaded.
CL2DModel* CreateModelObject(int32_t kind, const char16_t* name, const char16_t* model, int32_t priority);

// `_l2d_layer`: the model "MODEL\MODEL" (or a '#' copy) as a background
// figure (kind 4) of the layer ("BG" when empty), which becomes the current
// layer. A negative priority is 1 for a named layer, 0 for "BG".
void SetModelLayer(const std::u16string& model, const std::u16string& layer, int32_t priority);

// Merges as `MergeActions`, then marks the figure moved when its queue holds
// a move.
void MergeModelActions(CL2DModel& model, SceneActionQueue& source, int32_t mode);

// Each figure whose lips follow the voice takes the level of the first
// playing voice of its character: standing figures ("s_NAME") by the
// voice's prefix, background figures (kind 4) from any voice of the table.
void UpdateLipSync();
// Whether a voice of that name moves the lips of the figure of the entry.
bool VoiceMovesFigure(std::u16string_view entry_name, int32_t kind, std::u16string_view voice);
