// save.dat in the working folder, in the shapes a player's disk may hold: missing,
// empty, cut short, random bytes, a folder, a damaged game, and games near the
// year's end (some at the attributes' limit) so the monkey reaches the contest.
#pragma once

#include <random>
#include <string>

namespace popuran::monkey {

// Replaces save.dat with one of those shapes; returns a short description of it.
std::string plantSave(std::mt19937_64& rng);

}  // namespace popuran::monkey
