// Which build of the program the end-to-end tests run.
#pragma once

#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>

#include "process.h"

#if !defined(BRICKWISE_BINARY) || !defined(BRICKWISE_BINARY_SANITIZED)
#error "BRICKWISE_BINARY and BRICKWISE_BINARY_SANITIZED must describe the program under test"
#endif

namespace e2e {

// BRICKWISE_E2E_BINARY, when set, points the suite at another build of the program.
inline std::string programUnderTest() {
  const char* override = std::getenv("BRICKWISE_E2E_BINARY");
  return override != nullptr && *override != '\0' ? override : BRICKWISE_BINARY;
}

// BRICKWISE_E2E_EMULATOR names a user-mode emulator that runs a program built for another
// system or architecture, given the invocation name with -0: qemu-aarch64-static, or
// wine_emulator.sh of a Windows build tree.
inline std::string emulator() {
  const char* value = std::getenv("BRICKWISE_E2E_EMULATOR");
  return value != nullptr ? value : "";
}

// How long a run may take: an emulator may first have to start itself (wine its server and
// services), which takes seconds.
inline std::chrono::milliseconds runTimeout() {
  return std::chrono::milliseconds(emulator().empty() ? 10000 : 60000);
}

// `child` as started through the emulator, when one is named. An emulator cannot start a
// program with an empty argument vector: such a child is left as it is.
inline ChildProcess throughEmulator(ChildProcess child) {
  if (const std::string wrapper = emulator(); !wrapper.empty() && !child.argv.empty()) {
    std::vector<std::string> argv = {wrapper, "-0", child.argv.front(), child.program};
    argv.insert(argv.end(), child.argv.begin() + 1, child.argv.end());
    child.program = wrapper;
    child.argv = std::move(argv);
  }
  return child;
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
