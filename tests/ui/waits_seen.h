// The headless host with a record of what the program told it at each key
// wait: entry i is the description in force when key i was read.
#pragma once

#include <vector>

#include "platform/headless/headless_host.h"

namespace talmo {

class WaitsSeen : public HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  KeyPair ReadKey() override {
    seen.push_back(lastWait());
    return HeadlessHost::ReadKey();
  }
  std::vector<KeyWait> seen;
};

}  // namespace talmo
