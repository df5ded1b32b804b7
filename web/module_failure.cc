/*
 * Turns a failure's kind into the constant text that picture and preview results carry in their
 * "kind" field when they fail; callers never free it.
 */
#include "web/module_failure.h"

namespace norvane_web {

const char* kind_name(norvane::FailureKind kind) {
  switch (kind) {
    case norvane::FailureKind::kRefused:
      return "refused";
    case norvane::FailureKind::kNoMemory:
      return "no-memory";
    case norvane::FailureKind::kCannotRead:
      return "cannot-read";
    case norvane::FailureKind::kNotAPicture:
      return "not-a-picture";
    case norvane::FailureKind::kUnsupportedFormat:
      return "unsupported-format";
    case norvane::FailureKind::kTruncated:
      return "truncated";
    case norvane::FailureKind::kDamaged:
      return "damaged";
    case norvane::FailureKind::kTooLarge:
      return "too-large";
  }
  // Reached only by a value outside the cases above, so the result is never null.
  return "refused";
}

}  // namespace norvane_web
