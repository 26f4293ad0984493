// The operation guide's script function: `_BTL_SetOperationGuide`.
#pragma once

void ProvideOperationGuideScriptFunctions();
