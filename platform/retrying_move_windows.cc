#include "platform/retrying_move.h"

#include <windows.h>

namespace norvane {

namespace {

constexpr ULONGLONG kGiveUpAfterMs = 1000;
constexpr DWORD kFirstWaitMs = 5;
constexpr DWORD kLongestWaitMs = 100;

// Errors that come from someone else holding either file open for now.
// Access is also what a read-only or folder target gives, which waiting
// does not change.
bool worth_retrying(DWORD error, const std::string& to) {
  if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) return true;
  if (error != ERROR_ACCESS_DENIED) return false;
  const DWORD attributes = GetFileAttributesA(to.c_str());
  return attributes == INVALID_FILE_ATTRIBUTES ||
         (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) == 0;
}

}  // namespace

bool move_over_retrying(const std::string& from, const std::string& to) {
  const ULONGLONG start = GetTickCount64();
  DWORD wait = kFirstWaitMs;
  for (;;) {
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0) return true;
    const DWORD error = GetLastError();
    const ULONGLONG elapsed = GetTickCount64() - start;
    if (!worth_retrying(error, to) || elapsed >= kGiveUpAfterMs) return false;
    // Short waits that grow: a brief hold costs little, a longer one few tries.
    const ULONGLONG left = kGiveUpAfterMs - elapsed;
    Sleep(static_cast<DWORD>(left < wait ? left : wait));
    wait = wait * 2 < kLongestWaitMs ? wait * 2 : kLongestWaitMs;
  }
}

}  // namespace norvane
