// The test program's entry point: GoogleTest, with every test run inside a diagnostics capture.
#include <gtest/gtest.h>

#include "support/UnexpectedDiagnostics.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Appended after the result printer, so it hears of a test's end first; GoogleTest owns it.
  testing::UnitTest::GetInstance()->listeners().Append(new UnexpectedDiagnostics);
  return RUN_ALL_TESTS();
}
