#pragma once
// The one field scene description of the process: a field scene loads its
// environment text into it, its objects move its camera, and the renderer
// draws with it.
struct SFieldSetting;

SFieldSetting& shared_field_settings();
