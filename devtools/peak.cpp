// talmo2-peak [--samples FILE] CMD [ARG...]: runs CMD and, when it has
// ended, prints its peak resident memory in KiB as the last line of the
// standard output. With --samples, its resident memory is also read every
// 10 ms while it runs and written to FILE, one value in KiB a line, so that
// growth during the run shows even where the peak was reached earlier (a
// large script is read whole before the first key). The exit status is
// CMD's (128 + the signal when a signal ended it).
//
// The peak a process reports includes the memory of whoever started it
// (a child begins as a copy of its parent), so a script interpreter that
// measures a run itself never sees a run smaller than the interpreter. This
// small program keeps that floor low.
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

// VmRSS of the process in KiB, or -1 once it is gone.
long ResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  std::FILE* samples = nullptr;
  if (argc > 2 && std::strcmp(argv[1], "--samples") == 0) {
    samples = std::fopen(argv[2], "w");
    if (!samples) {
      std::perror("talmo2-peak: samples");
      return 2;
    }
    first = 3;
  }
  if (argc <= first) {
    std::fprintf(stderr, "usage: talmo2-peak [--samples FILE] CMD [ARG...]\n");
    return 2;
  }
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("talmo2-peak: fork");
    return 2;
  }
  if (pid == 0) {
    execvp(argv[first], argv + first);
    std::perror("talmo2-peak: exec");
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  for (;;) {
    const pid_t r = wait4(pid, &status, samples ? WNOHANG : 0, &usage);
    if (r == pid) break;
    if (r < 0) {
      std::perror("talmo2-peak: wait");
      return 2;
    }
    const long kib = ResidentKiB(pid);
    if (kib > 0) std::fprintf(samples, "%ld\n", kib);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (samples) std::fclose(samples);
  std::printf("%ld\n", usage.ru_maxrss);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}
