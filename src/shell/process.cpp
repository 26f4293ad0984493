/*
 * Keeps a stack of named processes, the newest on top, and finds them by name from the top down,
 * so the upper of two with the same name wins. The stack holds bare pointers and owns nothing:
 * Release deletes a process when its count reaches zero, and the destructor takes it off the
 * stack.
 */
#include "shell/process.h"

#include <algorithm>

CProcess::CProcess(const char* name) : name_(name ? name : "") { Stack().push_back(this); }

CProcess::~CProcess()
{
  if (!stacked_) return;
  // A process ends near the top as a rule: the search starts there.
  std::vector<CProcess*>& stack = Stack();
  auto it = std::find(stack.rbegin(), stack.rend(), this);
  // base() of a reverse iterator lies one past its element, so the next one's base() is the
  // element itself.
  if (it != stack.rend()) stack.erase(std::next(it).base());
}

int32_t CProcess::Update(double) { return 1; }

void CProcess::Draw() {}

int32_t CProcess::OnMessage(void*, uint32_t, uintptr_t, intptr_t) { return 1; }

void CProcess::Leave() {}

void CProcess::Release()
{
  if (--references_ == 0) delete this;
}

std::vector<CProcess*>& CProcess::Stack()
{
  static std::vector<CProcess*> stack;
  return stack;
}

CProcess* CProcess::Find(const char* name)
{
  std::vector<CProcess*>& stack = Stack();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if ((*it)->name_ == name) return *it;
  return nullptr;
}

CProcess* CProcess::Top()
{
  std::vector<CProcess*>& stack = Stack();
  return stack.empty() ? nullptr : stack.back();
}

CProcess* CProcess::Remove(CProcess* process)
{
  std::vector<CProcess*>& stack = Stack();
  auto it = std::find(stack.rbegin(), stack.rend(), process);
  if (process == nullptr || it == stack.rend()) return nullptr;
  stack.erase(std::next(it).base());
  process->stacked_ = false;
  return Top();
}

CProcess* CProcess::BringToTop(CProcess* process)
{
  const std::vector<CProcess*>& stack = Stack();
  // Checked here because Remove() also returns null when it took off the last process.
  if (process == nullptr || std::find(stack.begin(), stack.end(), process) == stack.end()) return nullptr;
  Remove(process);
  Stack().push_back(process);
  process->stacked_ = true;
  return process;
}

bool CProcess::IsTop(const char* name)
{
  CProcess* top = Top();
  return top != nullptr && top->name_ == name;
}
