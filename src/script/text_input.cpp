#include "script/text_input.h"

namespace {
TextInputRequester g_requester = nullptr;
}

void SetTextInputRequester(TextInputRequester requester)
{
  g_requester = requester;
}

std::shared_ptr<INPUTTEXTINFO> RequestTextInput(const std::u16string& prompt, const std::u16string& text)
{
  if (g_requester)
    return g_requester(prompt, text);
  auto request = std::make_shared<INPUTTEXTINFO>();
  request->prompt = prompt;
  request->text = text;
  return request;
}

std::shared_ptr<INPUTTEXTINFO>& PendingTextInput()
{
  static std::shared_ptr<INPUTTEXTINFO> pending;
  return pending;
}
