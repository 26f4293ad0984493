/*
 * Looks up the English wording of a result code in a fixed table.
 */
#include "platform/system_message.h"

std::string system_message_text(HRESULT code)
{
  struct text_t {
    HRESULT code;
    const char* text;
  };
  // Win32 errors are listed in their HRESULT form, so a bare error number such as 2 finds nothing;
  // it has to be wrapped first, as 0x80070002.
  static const text_t texts[] = {
      {HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), "The system cannot find the file specified."},
      {HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND), "The system cannot find the path specified."},
      {HRESULT_FROM_WIN32(ERROR_TOO_MANY_OPEN_FILES), "The system cannot open the file."},
      {HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), "Access is denied."},
      {HRESULT_FROM_WIN32(ERROR_NOT_ENOUGH_MEMORY),
       "Not enough memory resources are available to process this command."},
      {HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION),
       "The process cannot access the file because it is being used by another process."},
      {HRESULT_FROM_WIN32(ERROR_READ_FAULT), "The system cannot read from the specified device."},
      {HRESULT_FROM_WIN32(ERROR_HANDLE_EOF), "Reached the end of the file."},
      {E_INVALIDARG, "The parameter is incorrect."},
      {E_OUTOFMEMORY, "Not enough memory resources are available to complete this operation."},
      {E_FAIL, "Unspecified error"},
  };
  // The whole code is compared and the first match is returned, so the order matters only if two
  // entries share a code.
  for (const text_t& t : texts)
    if (t.code == code) return t.text;
  // A code outside the table gives an empty string, which the caller has to handle.
  return {};
}
