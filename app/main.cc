/*
 * Passes the expanded command line to the conversion, then prints its one message and exits with
 * its status.
 */
#include "app/run.h"
#include "platform/arguments.h"
#include "platform/console.h"
#include "platform/process_setup.h"

int main(int argc, char** argv) {
  norvane::set_up_process();
  const norvane::RunOutcome outcome =
      norvane::run_conversion(norvane::expand_command_line(argc, argv));
  norvane::print_message(outcome.message);
  return outcome.status;
}
