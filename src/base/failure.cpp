/*
 * Turns a failure number and place into a thrown RunFailure.
 */
#include "base/failure.h"

namespace tarnwick {

// FileName and FileWritten keep their defaults, meaning no file involved.
void RaiseFailure(int16_t number, int32_t place) { throw RunFailure{number, place, 0, {}}; }

}  // namespace tarnwick
