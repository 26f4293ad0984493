#pragma once
// Running the action queues of the scene objects, once a frame.
#include "script/scene/scene_objects.h"

// Advance the queue by the step; false when an end action ran (the object
// leaves the scene). A step of 0 begins fresh actions without advancing
// time; a negative one restarts every active action it reaches.
bool RunLayerActions(CLayer& layer, double step);
bool RunSpriteActions(CSprite& sprite, double step);
bool RunModelActions(CL2DModel& model, double step);

// Sorts the scene into drawing order, runs every queue and removes the
// objects that ended, moves the characters' lips and hands the step to the
// characters' paced update. With EnableRealtimeScene the step is the real
// time since the last call.
void UpdateSceneObjects(double step);
// The real-time scene starts counting from now.
void StartRealtimeScene(double now);
