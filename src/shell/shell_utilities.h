#pragma once
// Small services of the shell used by start-up, the window procedure and
// scripts.
#include <string>

// The full path of the program file.
const std::u16string& GetModulePath();
// The characters of the product title.
const std::u16string& GetProductTitleText();
// Whether the program may switch desktop composition off: never here, the
// desktop composites as it sees fit.
bool CanDisableComposition();
// Shaders may be used (the `ShaderEnable` setting and the graphics layer's
// shader switch are on, a device exists) and its vertex or pixel shader
// version is at least 2.0.
bool HasVertexShader20();
bool HasPixelShader20();
// The implementation of `_GetLoginParam`: no sign-in ever fills the list,
// so every search finds nothing.
const char* GetLoginParam(const char* name);
