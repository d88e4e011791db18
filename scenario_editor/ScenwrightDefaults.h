// The records that new clans, castles and generals start from, as the
// register-as-default commands leave them in the profile.
#pragma once

#include "ScenwrightRecords.h"

#include <functional>

namespace Scenwright {

// The profile's number under section\key, or fallback when it has none (the
// program passes GetProfileInt).
using ProfileIntReader = std::function<int(const char* section, const char* key, int fallback)>;

struct DefaultRecords {
    DAIMYOU_DATA daimyou{};
    SHIRO_DATA shiro{};
    BUSHOU_DATA bushou{};
};

// Reads every default field from the profile. A value outside what its column
// takes (a damaged or hand-edited profile) gives the built-in default, so a
// new row is never a record the game refuses; IDs and names stay empty.
DefaultRecords ReadDefaultRecords(const ProfileIntReader& read);

}  // namespace Scenwright
