/*
 * Answers each question about the machine from the first source that has something to say: an
 * override, for memory sizes then an environment variable, then the system or driver. Graphics
 * memory can fall back on SystemMemoryMB, so overriding the system memory may change both sizes.
 */
#include "engine/device/Device.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/GraphicsDevice.h"

namespace Engine {

namespace {

// Gives -1 for a variable that is unset, empty, negative, too large or not a number throughout,
// which sends the caller to its next source. "2048" gives 2048, "2048MB" gives -1, and 0 counts as
// an answer.
int FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return -1;
    char* end = nullptr;
    long v = std::strtol(value, &end, 10);
    return (*end == '\0' && v >= 0 && v < (1L << 30)) ? static_cast<int>(v) : -1;
}

}  // namespace

int Device::ProcessorCount() {
    if (_processorOverride > 0) return _processorOverride;
    // hardware_concurrency may return 0 when the count is unknown.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int Device::SystemMemoryMB() {
    if (_systemOverride >= 0) return _systemOverride;
    if (int env = FromEnvironment("QM_SYSTEM_MEMORY_MB"); env >= 0) return env;
    std::ifstream in("/proc/meminfo");
    std::string key;
    long long kb = 0;
    while (in >> key >> kb) {
        if (key == "MemTotal:") return static_cast<int>(kb / 1024);
        // Drops the rest of the line, such as the unit, so that the next read starts at a name.
        in.ignore(256, '\n');
    }
    // Reached when the file cannot be read or has no such entry.
    return 0;
}

int Device::GraphicsMemoryMB() {
    if (_graphicsOverride >= 0) return _graphicsOverride;
    if (int env = FromEnvironment("QM_GRAPHICS_MEMORY_MB"); env >= 0) return env;
    if (GraphicsDevice::ReportedMemoryMB() > 0) return GraphicsDevice::ReportedMemoryMB();
    // Shared memory: a quarter of it, as phone drivers tend to report, at most 4 GB.
    return std::min(4096, SystemMemoryMB() / 4);
}

int Device::ScreenWidth() {
    return Screen::Width();
}
int Device::ScreenHeight() {
    return Screen::Height();
}

NetworkReachability Device::InternetReachability() {
    // The override is a number of the enum; anything above 2 is taken as 2, the last value.
    if (_reachabilityOverride >= 0)
        return static_cast<NetworkReachability>(std::min(_reachabilityOverride, 2));
    // Asking the system walks every interface; callers ask each frame, networks change far more slowly.
    static std::chrono::steady_clock::time_point askedAt;
    // Empty until the first call, which therefore asks the system whatever the clock says.
    static std::optional<NetworkReachability> answer;
    const auto now = std::chrono::steady_clock::now();
    if (answer && now - askedAt < std::chrono::seconds(1)) return *answer;
    askedAt = now;
    answer = AskTheSystemForReachability();
    return *answer;
}

NetworkReachability Device::AskTheSystemForReachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        // An interface may be listed without an address, so the pointer is tested before its
        // family is read.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK)) continue;
        int family = i->ifa_addr->sa_family;
        if ((i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) &&
            (family == AF_INET || family == AF_INET6)) {
            up = true;
            break;
        }
    }
    // The loop breaks rather than returns so that the list is freed on both outcomes.
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Device::HapticPulse(HapticKind kind) {
    const char* name = kind == HapticKind::RigidImpact ? "rigid impact"
                       : kind == HapticKind::Light     ? "light"
                                                       : "heavy";
    Log::Info(std::string("haptic: ") + name);
}

}  // namespace Engine
