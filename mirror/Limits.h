// Named limits of the channel-mirroring core: DMX levels, table size, nesting.
#pragma once

#include <cstdint>

namespace tandrel {

inline constexpr int32_t kDmxMin = 0;    // lowest DMX level
inline constexpr int32_t kDmxMax = 255;  // highest DMX level
// Channels are counted from 1, as the host counts them; 0 (the empty route's
// channels) names none.
inline constexpr int32_t kFirstChannel = 1;
// Scales are whole percent.
inline constexpr int32_t kPercentBase = 100;
// Tables, lists and their indices are counted with 16-bit signed integers.
inline constexpr int32_t kMaxRoutes = 32767;
inline constexpr int32_t kMaxRouteIndex = kMaxRoutes - 1;
// Channel counts above this cannot be addressed by a 16-bit list index.
inline constexpr int32_t kMaxChannels = 32767;
// Message number of "a channel's output value changed".
inline constexpr int32_t kChannelChangedMessage = 15;
// How deep the engine lets the host's reports nest on the stack; longer
// chains are followed from the report at this depth (see MirrorEngine.h).
inline constexpr int kMaxNestedReports = 16;

}  // namespace tandrel
