/* The floor of the start-up measurements: the least a static C program can do to give
   the answer of `brickwise build`. Only the C runtime's own start-up and exit remain. */
#include <unistd.h>

int main(void) {
  static const char kWord[] = "Build.";
  return write(STDOUT_FILENO, kWord, sizeof kWord - 1) == (ssize_t)(sizeof kWord - 1) ? 0 : 1;
}
