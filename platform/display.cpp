#include "platform/display.h"

namespace talmo {

namespace {
DisplayContext context;
}

DisplayContext& display() { return context; }
// Assigns in place, so references from display() stay valid.
void ResetDisplayContext() { context = DisplayContext{}; }

}  // namespace talmo
