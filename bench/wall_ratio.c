/* wall_ratio [--emulator EMULATOR] RUNS PROGRAM-A PROGRAM-B [ARGUMENT...]: runs the two
   programs in turn with the same arguments, RUNS times each, with standard output on
   /dev/null and this process's environment, and prints the median wall time of each in
   microseconds and the ratio A / B. With an emulator (wine) each run is
   EMULATOR PROGRAM ARGUMENT...

   Taking turns puts both under the same machine load, whatever it is doing meanwhile; the
   ratio of the medians is the figure, not either time. Each time includes the spawn and
   the wait, the same for both, and the emulator's own start-up when there is one. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static int compareDoubles(const void* a, const void* b) {
  const double x = *(const double*)a;
  const double y = *(const double*)b;
  return (x > y) - (x < y);
}

static double median(double* values, int count) {
  qsort(values, (size_t)count, sizeof *values, compareDoubles);
  return count % 2 == 1 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

/* Microseconds from the spawn of argv[0] to its end, or a negative value on failure. */
static double timedRun(char** argv, const posix_spawn_file_actions_t* actions) {
  struct timespec start;
  struct timespec end;
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t child;
  if (posix_spawn(&child, argv[0], actions, NULL, argv, environ) != 0) {
    return -1;
  }
  int status = 0;
  if (waitpid(child, &status, 0) < 0 || !WIFEXITED(status)) {
    return -1;
  }
  clock_gettime(CLOCK_MONOTONIC, &end);
  return (double)(end.tv_sec - start.tv_sec) * 1e6 + (double)(end.tv_nsec - start.tv_nsec) / 1e3;
}

int main(int argc, char** argv) {
  char* emulator = NULL;
  if (argc >= 3 && strcmp(argv[1], "--emulator") == 0) {
    emulator = argv[2];
    argc -= 2;
    argv += 2;
  }
  const int runs = argc >= 4 ? atoi(argv[1]) : 0;
  if (runs < 1) {
    fputs("usage: wall_ratio [--emulator EMULATOR] RUNS PROGRAM-A PROGRAM-B [ARGUMENT...]\n",
          stderr);
    return 2;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

  /* argv[3] becomes each run's program, followed by the arguments; argv[2] the emulator,
     when there is one. */
  char* programs[2] = {argv[2], argv[3]};
  char** runArgv = argv + 3;
  char** spawnArgv = runArgv;
  if (emulator != NULL) {
    argv[2] = emulator;
    spawnArgv = argv + 2;
  }
  double* times[2] = {malloc(sizeof(double) * (size_t)runs), malloc(sizeof(double) * (size_t)runs)};
  if (times[0] == NULL || times[1] == NULL) {
    fputs("wall_ratio: out of memory\n", stderr);
    return 2;
  }
  /* A few turns first, unmeasured, so that both programs are in the page cache. */
  for (int i = -10; i < runs; ++i) {
    for (int p = 0; p < 2; ++p) {
      runArgv[0] = programs[p];
      const double microseconds = timedRun(spawnArgv, &actions);
      if (microseconds < 0) {
        fprintf(stderr, "wall_ratio: could not run %s\n", programs[p]);
        return 2;
      }
      if (i >= 0) {
        times[p][i] = microseconds;
      }
    }
  }
  const double a = median(times[0], runs);
  const double b = median(times[1], runs);
  printf("%.0f %.0f %.3f\n", a, b, a / b);
  return 0;
}
