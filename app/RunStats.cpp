#include "RunStats.h"

#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of allocated bytes (GCC ships no header declaring it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>

#include "engine/render/GpuMemory.h"
#include "engine/render/GraphicsDevice.h"

using namespace Engine;

namespace {

// The kernel's high-water mark of the resident set, in bytes; 0 where /proc does not tell.
uint64_t PeakResident() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
    }
    return 0;
}

double Megabytes(uint64_t bytes) {
    return static_cast<double>(bytes) / 1e6;
}

// Bytes the allocator has handed out and not had back.
uint64_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator replaces malloc's, and keeps its own count.
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

}  // namespace

void RunStats::Sample() {
    _heapPeak = std::max(_heapPeak, HeapInUse());
}

void RunStats::Print(std::ostream& out) {
    Sample();
    auto peak = [](GpuMemory::Kind kind) { return Megabytes(static_cast<uint64_t>(GpuMemory::Peak(kind))); };
    char line[400];
    std::snprintf(
        line, sizeof line,
        "stats: peak resident %.1f MB, heap peak %.1f MB, GL data %.1f MB (textures %.1f MB, meshes "
        "%.1f MB), render targets %.1f MB\n",
        Megabytes(PeakResident()), Megabytes(_heapPeak),
        Megabytes(static_cast<uint64_t>(GpuMemory::PeakTotal())), peak(GpuMemory::Kind::Texture),
        peak(GpuMemory::Kind::Mesh), peak(GpuMemory::Kind::RenderTarget));
    out << line;
    // The driver's heap cannot be told from ours while running; what is known of it is said.
    if (GraphicsDevice::IsSoftware()) {
        std::snprintf(line, sizeof line,
                      "stats: drawn by %s, a software driver: the heap peak holds its copy of the GL data "
                      "and render targets and its compiled shaders, and the resident size its code\n",
                      GraphicsDevice::RendererName().c_str());
        out << line;
    }
    out << std::flush;
}
