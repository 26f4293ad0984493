#pragma once
// Rule transitions: a rule picture whose alpha decides where a scene object
// shows as the object's own alpha grows, so that a fade wipes it in along
// the rule's shapes. Where shaders may be used the "transition" effect draws
// it with a soft edge; otherwise the alpha test reveals it pixel by pixel
// (the drawing is in rule_stage.h).
#include <string>

// Arms the rule picture "trans\RULE" on the first scene entry whose name
// begins with the layer (the current layer when empty); nothing without
// one. A positive time is the effect's edge width; without a rule or with
// a time of 0 or less no effect is used, and an empty rule disarms the
// entry.
void SetTransition(const std::u16string& layer, const std::u16string& rule, float time);
