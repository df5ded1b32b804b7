#include <cstdio>

#include "app/run.h"
#include "platform/arguments.h"
#include "platform/process_setup.h"

int main(int argc, char** argv) {
  norvane::set_up_process();
  const norvane::RunOutcome outcome =
      norvane::run_conversion(norvane::expand_command_line(argc, argv));
  std::fputs(outcome.message.c_str(), stdout);
  return outcome.status;
}
