#pragma once

#include <string_view>

namespace Engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
enum class HapticKind { RigidImpact, Light, Heavy };

// What the game asks of the device. The processor count and memory sizes can be overridden for tests
// and for trying the quality profiles on a desktop (the memory sizes also by the environment variables
// QM_SYSTEM_MEMORY_MB and QM_GRAPHICS_MEMORY_MB).
class Device {
public:
    static int ProcessorCount();
    // A negative value removes the override.
    static void OverrideProcessorCount(int count) { _processorOverride = count; }
    // From /proc/meminfo.
    static int SystemMemoryMB();
    // What the graphics driver reports; where it reports nothing, an estimate from the system memory
    // (phones and software renderers share it).
    static int GraphicsMemoryMB();
    // A negative value removes the override.
    static void OverrideSystemMemoryMB(int megabytes) { _systemOverride = megabytes; }
    static void OverrideGraphicsMemoryMB(int megabytes) { _graphicsOverride = megabytes; }

    static int ScreenWidth();
    static int ScreenHeight();

    // Local area network when an interface other than loopback is up; no traffic is sent. The answer
    // is at most a second old.
    static NetworkReachability InternetReachability();
    static void OverrideReachability(int reachability) { _reachabilityOverride = reachability; }

    // A short vibration; desktops log it.
    static void HapticPulse(HapticKind kind = HapticKind::RigidImpact);

private:
    static NetworkReachability AskTheSystemForReachability();

    static inline int _processorOverride = -1;
    static inline int _systemOverride = -1;
    static inline int _graphicsOverride = -1;
    static inline int _reachabilityOverride = -1;
};

}  // namespace Engine
