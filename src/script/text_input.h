#pragma once
// The text-entry request of `_input_text`, kept until `_inputed_text` takes
// it. The request itself is the shell's main-thread request.

#include "shell/main_thread_requests.h"

#include <memory>

std::shared_ptr<INPUTTEXTINFO>& PendingTextInput();
