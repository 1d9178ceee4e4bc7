/*
 * Passes main's own vector through uncopied, so outOfMemory stays false.
 */
#include "cmdline/platform/arguments.h"

namespace cmdline::platform {

ArgumentVector utf8Arguments(int argc, char** argv) {
  return {argc, argv};
}

}  // namespace cmdline::platform
