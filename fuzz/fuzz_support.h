// What the fuzz targets share: how a finding ends the run, and a folder of
// their own for the files the program reads from its current directory.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace talmo::fuzzing {

// Ends the run with the finding; libFuzzer then shows the input and writes
// it out.
[[noreturn]] inline void Finding(const std::string& what) {
  std::fprintf(stderr, "FINDING: %s\n", what.c_str());
  std::abort();
}

// A fresh folder under /tmp. The program is in it only while an Inside
// lasts, so that libFuzzer's own files land where it was started.
class ScratchFolder {
 public:
  ScratchFolder() {
    char pattern[] = "/tmp/talmo2-fuzz.XXXXXX";
    if (!mkdtemp(pattern)) Finding("cannot make a scratch folder");
    path_ = pattern;
    home_ = open(".", O_RDONLY | O_DIRECTORY);
    if (home_ < 0) Finding("cannot hold on to the current folder");
  }

  class Inside {
   public:
    explicit Inside(const ScratchFolder& f) : home_(f.home_) {
      if (chdir(f.path_.c_str()) != 0) Finding("cannot enter the scratch folder");
    }
    ~Inside() {
      if (fchdir(home_) != 0) std::abort();
    }
    Inside(const Inside&) = delete;
    Inside& operator=(const Inside&) = delete;

   private:
    int home_;
  };

 private:
  std::string path_;
  int home_ = -1;
};

// Writes the bytes as the file `name` of the current folder.
inline void WriteFile(const char* name, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(name, "wb");
  if (!f) Finding(std::string("cannot create ") + name);
  const bool written = std::fwrite(data, 1, size, f) == size;
  if (std::fclose(f) != 0 || !written) Finding(std::string("cannot write ") + name);
}

}  // namespace talmo::fuzzing
