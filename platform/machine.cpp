/*
 * Keeps the one machine in static storage; its host pointer is borrowed, never deleted.
 */
#include "platform/machine.h"

namespace talmo {

namespace {
Machine theMachine;
}

Machine& machine() { return theMachine; }

void InstallMachine(Host* host) {
  theMachine.graphics = Graphics{};
  theMachine.host = host;
}

}  // namespace talmo
