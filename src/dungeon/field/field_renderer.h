#pragma once
// Hands the field renderer to the layers below it: the entries through which
// a core's 3D layer makes, advances and draws field maps, and the material
// hook that model loading calls.
void install_field_renderer();
