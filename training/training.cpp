#include "training/training.h"

namespace talmo {

// The training run comes with the question sets and the figures; until then
// it returns at once.
void RunTraining() {}

}  // namespace talmo
