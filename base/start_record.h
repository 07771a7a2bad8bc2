// How the program was started: the choices of its command line (or of the
// page's address) that hold for the whole run. The mains fill it in; the run
// installs it once every layer's state is fresh, so that a run starts from
// exactly what it was given.
#pragma once

#include <string>

namespace talmo {

struct StartRecord {
  // Every screen, key and file exactly as the program was first described:
  // none of the additions inside the emulated screen (the hints, the kept
  // answer, the offer of the answer, the typical calculation's checks,
  // verdict and report).
  bool classic = false;
  // The journal of the run's events for the teacher (base/journal.h). The
  // mains keep it unless --no-journal; the tests' runs have none unless
  // they ask for one.
  bool journal = false;
  // Set apart the ids of runs that start in the same second on different
  // machines (the window's and the browser's mains give a random one); the
  // run id is the start time, then "-" and this tag when it is not empty.
  std::string runTag{};
};

const StartRecord& startRecord();
void SetStartRecord(const StartRecord& record);

}  // namespace talmo
