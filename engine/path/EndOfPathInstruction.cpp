/*
 * Folds an unbounded, possibly negative travelled distance back onto a path of known length by
 * clamping, wrapping or mirroring it.
 */
#include "engine/path/EndOfPathInstruction.h"

#include <algorithm>
#include <cmath>

namespace orc {

float WrapPathDistance(float distance, float length, EndOfPathInstruction rule, bool* returning) {
    if (returning != nullptr)
        *returning = false;
    // Negated so that a NaN length also leaves here, before fmod divides by it.
    if (!(length > 0))
        return 0;
    switch (rule) {
        case EndOfPathInstruction::Stop:
            return std::clamp(distance, 0.0f, length);
        case EndOfPathInstruction::Loop: {
            float d = std::fmod(distance, length);
            if (d < 0)
                d += length;
            // A whole number of laps puts the traveller back at the start.
            return d >= length ? 0.0f : d;
        }
        case EndOfPathInstruction::Reverse: {
            // A round trip is two lengths: on a path of 10, distance 13 becomes 20 - 13 = 7,
            // returning.
            float d = std::fmod(distance, 2.0f * length);
            if (d < 0)
                d += 2.0f * length;
            if (d <= length)
                return d;
            if (returning != nullptr)
                *returning = true;
            return 2.0f * length - d;
        }
    }
    return 0;
}

}  // namespace orc
