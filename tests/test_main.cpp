// The main of every test program: runs the tests, then shuts the virtual PC
// down, so that no program thread outlives them.
#include <gtest/gtest.h>

#include "pc/host.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  pc::shutdown();
  return status;
}
