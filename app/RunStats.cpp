#include "RunStats.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>

#include "engine/render/GpuMemory.h"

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

}  // namespace

void RunStats::Sample() {
    const struct mallinfo2 heap = mallinfo2();
    _heapPeak = std::max<uint64_t>(_heapPeak, heap.uordblks + heap.hblkhd);
}

void RunStats::Print(std::ostream& out) {
    Sample();
    const auto textures = static_cast<uint64_t>(GpuMemory::Peak(GpuMemory::Kind::Texture));
    const auto meshes = static_cast<uint64_t>(GpuMemory::Peak(GpuMemory::Kind::Mesh));
    char line[200];
    std::snprintf(
        line, sizeof line,
        "stats: peak resident %.1f MB, heap peak %.1f MB, GL data %.1f MB (textures %.1f MB, meshes "
        "%.1f MB)\n",
        Megabytes(PeakResident()), Megabytes(_heapPeak),
        Megabytes(static_cast<uint64_t>(GpuMemory::PeakTotal())), Megabytes(textures), Megabytes(meshes));
    out << line << std::flush;
}
