// Which build of the program the end-to-end tests run.
#pragma once

#include <cstdlib>
#include <string>

#if !defined(BRICKWISE_BINARY) || !defined(BRICKWISE_BINARY_SANITIZED)
#error "BRICKWISE_BINARY and BRICKWISE_BINARY_SANITIZED must describe the program under test"
#endif

namespace e2e {

// BRICKWISE_E2E_BINARY, when set, points the suite at another build of the program.
inline std::string programUnderTest() {
  const char* override = std::getenv("BRICKWISE_E2E_BINARY");
  return override != nullptr && *override != '\0' ? override : BRICKWISE_BINARY;
}

// A program built for Windows, run through an emulator that starts it under wine.
inline bool programUnderTestIsForWindows() {
  const std::string program = programUnderTest();
  return program.size() >= 4 && program.compare(program.size() - 4, 4, ".exe") == 0;
}

// Sanitizers reserve terabytes of address space and answer exhausted memory themselves, so
// an address-space limit says nothing about such a build. Another build named through
// BRICKWISE_E2E_BINARY is taken to be a plain one.
inline bool programUnderTestHasSanitizers() {
  const char* override = std::getenv("BRICKWISE_E2E_BINARY");
  return BRICKWISE_BINARY_SANITIZED && (override == nullptr || *override == '\0');
}

}  // namespace e2e
