// The operation guide's script functions: `BTL_IsOperationGuide` and
// `_BTL_SetOperationGuide`.
#pragma once

void ProvideOperationGuideScriptFunctions();
