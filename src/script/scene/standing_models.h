#pragma once
// Standing figures of animated characters: the ten places of the standing
// pictures, taken by a model "NAME\NAME" instead of a picture.
#include <cstdint>
#include <string>

class CL2DModel;

// As `ShowStandingPicture`, with a model figure (kind 3); an empty name
// removes the figure. Null when no figure shows.
CL2DModel* ShowStandingModel(const std::u16string& name, int32_t place, float fade, int32_t ease,
                             const std::u16string* key);

// `_l2d_stand`: an empty name at place 1 cross-fades the scene and removes
// every standing figure; background figures stay.
void StandModelCommand(const std::u16string& name, int32_t place, double time, int32_t ease);
