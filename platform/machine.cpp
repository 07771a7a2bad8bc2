/*
 * Puts a host and a fresh graphics layer in force; the host is not owned and must outlive its use.
 */
#include "platform/machine.h"

namespace talmo {

void InstallMachine(Host* host) {
  Machine& m = machine();
  m.graphics = Graphics{};
  m.host = host;
}

}  // namespace talmo
