#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "support/DiagnosticsCapture.h"

// Runs every test inside a diagnostics capture and fails a test whose game reported a diagnostic
// that the test did not take. The failure is raised while the test is still the current one
// (before the result printer hears of its end), so it counts as that test's.
class UnexpectedDiagnostics : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo& test) override;
  void OnTestEnd(const testing::TestInfo& test) override;

 private:
  std::optional<DiagnosticsCapture> capture;
};
