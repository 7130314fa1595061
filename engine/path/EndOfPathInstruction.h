#pragma once

namespace orc {

// What a distance beyond the end of a path means.
enum class EndOfPathInstruction {
    Loop,     // start again from the beginning
    Reverse,  // turn round and travel back, to and fro (ping-pong)
    Stop,     // stay at the end (and before the start, at the start)
};

// Maps a travelled distance onto 0..length under a rule; `returning` tells whether a
// ping-pong traveller is on its way back. A path of no length maps everything to 0.
float WrapPathDistance(float distance, float length, EndOfPathInstruction rule, bool* returning = nullptr);

}  // namespace orc
