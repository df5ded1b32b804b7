#include "app/run.h"
#include "platform/arguments.h"
#include "platform/console.h"

int main(int argc, char** argv) {
  const norvane::RunOutcome outcome =
      norvane::run_conversion(norvane::expand_command_line(argc, argv));
  norvane::print_message(outcome.message);
  return outcome.status;
}
