#pragma once
// Logical paths of the script folder and the plain data folder.

#include <string>
#include <string_view>

// "script\<name>.scb": the path of a script by its name.
std::u16string ScriptResourcePath(std::u16string_view name);
// The same with its language placeholder resolved, for reports.
std::u16string ScriptDisplayPath(std::u16string_view name);
// The plain data folder's path of a name or wildcard pattern.
std::u16string PlainDataPath(std::u16string_view pattern);

bool IsRelativePath(std::string_view path);
