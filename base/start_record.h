// How the program was started: the choices of its command line (or of the
// page's address) that hold for the whole run. The mains fill it in; the run
// installs it once every layer's state is fresh, so that a run starts from
// exactly what it was given.
#pragma once

namespace talmo {

struct StartRecord {
  // Every screen, key and file exactly as the program was first described:
  // none of the additions inside the emulated screen (the hints, the kept
  // answer, the offer of the answer, the typical calculation's checks,
  // verdict and report).
  bool classic = false;
};

const StartRecord& startRecord();
void SetStartRecord(const StartRecord& record);

}  // namespace talmo
