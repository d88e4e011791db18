// A 64-bit fingerprint of the running world: the date and phase, the player
// and the clan order, every table's count and the stored image of every
// record in use (the images the saved game writes), hashed as bytes, so both
// builds give the same value for the same world. Slots beyond a table's
// count do not take part. The scenario events' fired flags and the script
// variables take part when a scenario has events or variables exist.
#pragma once

#include <cstdint>

std::uint64_t WorldChecksum();
