#pragma once
// Fitting the light's view and projection of a shadow map to the part of the
// scene the camera sees: the focus body (the view volume clipped to the
// scene box, with the points where rays toward the light leave the box) and
// a perspective warp along the light's view that gives near objects more of
// the map.
#include <vector>

#include "platform/d3dx9_math.h"

using ShadowPolygon = std::vector<D3DXVECTOR3>;
using ShadowConvexObject = std::vector<ShadowPolygon>;

struct ShadowSceneBox {
  D3DXVECTOR3 min;
  D3DXVECTOR3 max;
};

// Clips the object by the plane (n, w), keeping points with n·p - w <= 0,
// and closes the cut with a polygon when it crosses more than two faces.
void clip_convex_object(ShadowConvexObject& object, const D3DXVECTOR3& n, float w);
// The points of the view volume of `inverse_view_projection` inside the box,
// each followed by where the ray from it away from the light leaves the box.
std::vector<D3DXVECTOR3> shadow_focus_body(const D3DXMATRIX& inverse_view_projection, const ShadowSceneBox& box,
                                           const D3DXVECTOR3& light_direction);

struct ShadowLightMatrices {
  D3DXMATRIX view;
  D3DXMATRIX projection;
};
// Widens the box by the eye, then fits the light's matrices. An empty body
// or a camera looking straight along the light keeps the unwarped light
// view fitted to the whole box.
ShadowLightMatrices fit_shadow_light(const D3DXVECTOR3& eye, const D3DXVECTOR3& look_at,
                                     const D3DXVECTOR3& light_direction, const D3DXMATRIX& view_projection,
                                     ShadowSceneBox& box);
