#pragma once
// Text of the templates model files use without declaring them.
namespace xfile {
extern const char kStandardTemplates[];
}
