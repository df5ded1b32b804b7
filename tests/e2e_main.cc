// The entry of an end-to-end test program: GoogleTest's flags, then the
// executable under test.
#include <gtest/gtest.h>

#include "tests/e2e_fixture.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!norvane_test::read_e2e_flags(argc, argv)) return 2;
  return RUN_ALL_TESTS();
}
