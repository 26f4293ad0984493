#include "shell/shell_utilities.h"

#include "foundation/product_info.h"
#include "platform/module.h"

const std::u16string& GetModulePath() { return module_path(); }

const std::u16string& GetProductTitleText() { return GetProductTitle(); }

bool CanDisableComposition() { return false; }

const char* GetLoginParam(const char*) { return nullptr; }
