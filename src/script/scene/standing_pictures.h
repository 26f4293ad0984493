#pragma once
// Standing pictures: characters at ten places on the scenario screen, moved
// between them, replaced with a cross-fade, faded in and out, and turned
// to face the middle when the picture has a left and a right form.
#include <cstdint>
#include <string>

#include <functional>

#include "script/scene/scene_action.h"

class CLayer;
struct SceneObjectEntry;

// A place of the screen: x and y as fractions of the scene area, the scale
// and the drawing priority. Place 1 keeps the figure where it stands.
struct StandPlace {
  float x, y, scale;
  int32_t priority;
};
inline constexpr int32_t kStandPlaceCount = 11;
const StandPlace& StandPlaceAt(int32_t index);

// How a standing figure's name meets a key: a name that begins with it is
// the figure itself; at place 1 one that parts from the key at a character
// that is not a letter, or right after a digit, is another picture of the
// same figure.
enum class StandKeyMatch { None, Full, Variant };
StandKeyMatch MatchStandKey(const std::u16string& key, const std::u16string& name, int32_t place);
// The first standing figure that `is_kind` accepts (pictures or models)
// whose name meets the key, with how it meets it.
struct StandFound {
  SceneObjectEntry* entry = nullptr;
  StandKeyMatch match = StandKeyMatch::None;
};
StandFound FindStandingByKey(const std::u16string& key, int32_t place, bool (*is_kind)(const SceneObjectEntry&));
// Where a place lies on the screen.
void StandPlacePoint(int32_t place, float& x, float& y);
// The fade of `_stand` and `_l2d_stand`: 0 without effects, while replaying
// or skipping; 0.3 s for a negative time.
double StandFadeTime(double time);

// The figure `old` (null: none) leaves its place, where a newcomer comes
// when `incoming`: replaced by a cross-fade of the scene, faded out through
// `fade_out` (given the fade's actions), or removed at once. Returns the
// fade-in the newcomer starts with.
SceneActionQueue RetireStandingFigure(SceneObjectEntry* old, bool incoming, float fade,
                                      const std::function<void(SceneActionQueue&)>& fade_out);

// Shows the picture "stand\NAME" under the key (the name when none) at the
// place: a figure whose name begins with the key moves there; with place 1
// one that differs only after a digit, or in a character that is not a
// letter, is replaced in place; otherwise the figure at the place is
// replaced. An empty name removes the figure. Null when no picture shows.
CLayer* ShowStandingPicture(const std::u16string& name, int32_t place, float fade, int32_t ease,
                            const std::u16string* key);

// `_stand`: the fade time is 0 without effects, while replaying or
// skipping, 0.3 s when negative. An empty name at place 1 cross-fades the
// scene and removes every standing picture.
void StandCommand(const std::u16string& name, int32_t place, double time, int32_t ease);
