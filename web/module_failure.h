#ifndef NORVANE_WEB_MODULE_FAILURE_H_
#define NORVANE_WEB_MODULE_FAILURE_H_

#include "messages/failure.h"

namespace norvane_web {

/// The name the page gives a failure's kind, the same from every library.
const char* kind_name(norvane::FailureKind kind);

}  // namespace norvane_web

#endif  // NORVANE_WEB_MODULE_FAILURE_H_
