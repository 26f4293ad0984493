#pragma once
// Walkers: vertical cylinders standing on a walk area. They are placed as
// near a point as the area allows and moved by displacements, sliding along
// walls with their radius kept from them, rounding reflex corners on a
// circle of that radius, turning convex corners and following the ground.
// Moves search only the faces near the walker, so their cost follows the
// distance moved, not the size of the area.
#include <cstdint>
#include <vector>

#include "platform/d3dx9_math.h"

struct Collision;

struct CollisionWalker {
  D3DXVECTOR3 position;
  float radius = 0;   // kept from walls and reflex corners; > 0
  float height = 0;   // half-length of the ground probe; not 0
  int32_t face = -1;  // face stood on; -1 before placing
  int32_t wallFace = -1;
  int32_t wallEdge = -1;
};

CollisionWalker Collision_InitWalker(float radius, float height, const D3DXVECTOR3& position);
// The face the walker was put on, or -1 with the walker unchanged (no
// standing point, or a radius not above 0 or a height of 0).
int32_t Collision_Place(Collision* c, CollisionWalker* w, const D3DXVECTOR3& point);
// The walker's face after the move; -1 when it has no face and none is under
// it. When the last ground step finds no face the walker keeps the position
// of its last successful step with no face.
int32_t Collision_Move(Collision* c, CollisionWalker* w, const D3DXVECTOR3& displacement);
// The same in steps short enough (0.9 × radius) never to pass through a wall
// band; a null walk area means the current one.
int32_t Collision_MoveStepped(Collision* c, CollisionWalker* w, const D3DXVECTOR3& displacement);
// The lengths of those steps for a move of `length`: whole steps, then the rest.
std::vector<float> SteppedMoveLengths(float length, float radius);
