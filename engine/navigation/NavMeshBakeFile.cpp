/*
 * Turns a list of bakes into one string of bytes and back. Encode writes its fields in a fixed
 * order, little-endian, and closes with a checksum over everything before it; Decode walks the
 * same order with a Reader and refuses the whole file at the first thing that does not fit. The
 * two must change together, and Version with them, or files written earlier would be read under
 * the wrong layout.
 */
#include "engine/navigation/NavMeshBakeFile.h"

#include <cstring>

#include "engine/navigation/internal/BakeHash.h"

namespace Engine {

namespace {

// No terminating zero, so sizeof Magic is 8: exactly the bytes written and compared.
constexpr char Magic[8] = {'Q', 'M', 'N', 'A', 'V', 'M', 'S', 'H'};
// More than any level's mesh: a count or size past it is damage, not a mesh.
constexpr uint64_t MaxBakes = 4096;
constexpr uint64_t MaxBakeBytes = 64u << 20;

// Lowest byte first, whatever the machine's own order: 0x0102 in 4 bytes goes out as 02 01 00 00.
void Put(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint64_t Checksum(const std::string& bytes, size_t count) {
    BakeHash hash;
    hash.Bytes(reinterpret_cast<const unsigned char*>(bytes.data()), count);
    return hash.Value();
}

// Reads little-endian fields and remembers whether the bytes ran out.
class Reader {
public:
    explicit Reader(const std::string& bytes, size_t end) : _bytes(bytes), _end(end) {}
    uint64_t Get(int bytes) {
        if (!Has(static_cast<uint64_t>(bytes))) return 0;
        uint64_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= static_cast<uint64_t>(static_cast<unsigned char>(_bytes[_at++])) << (8 * i);
        return value;
    }
    bool Has(uint64_t count) {
        // `_at` never passes `_end`, so the subtraction cannot wrap, whereas `_at + count` could.
        // Once set, `_short` stays set and every later read fails too.
        if (count > _end - _at) _short = true;
        return !_short;
    }
    const unsigned char* Take(uint64_t count) {
        if (!Has(count)) return nullptr;
        const auto* start = reinterpret_cast<const unsigned char*>(_bytes.data()) + _at;
        _at += count;
        return start;
    }
    bool Short() const { return _short; }
    bool AtEnd() const { return _at == _end; }

private:
    const std::string& _bytes;
    size_t _end;
    size_t _at = 0;
    bool _short = false;
};

}  // namespace

std::string NavMeshBakeFile::Encode(const std::vector<NavMeshBake>& bakes) {
    std::string out(Magic, sizeof Magic);
    Put(out, Version, 4);
    Put(out, bakes.size(), 4);
    for (const NavMeshBake& bake : bakes) {
        Put(out, bake.key.hash, 8);
        Put(out, bake.key.size, 8);
        Put(out, bake.data.size(), 4);
        out.append(reinterpret_cast<const char*>(bake.data.data()), bake.data.size());
    }
    Put(out, Checksum(out, out.size()), 8);
    return out;
}

std::string NavMeshBakeFile::Decode(const std::string& bytes, std::vector<NavMeshBake>& bakes) {
    bakes.clear();
    // The shortest file has no bakes and 24 bytes: magic 8, version and count 4 each, checksum 8.
    if (bytes.size() < sizeof Magic + 8 + 8 || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0)
        return "not a file of baked navigation meshes";
    const size_t body = bytes.size() - 8;
    Reader header(bytes, body);
    header.Take(sizeof Magic);
    const uint64_t version = header.Get(4);
    // Checked before the checksum, so that a file of another version is reported as that and not
    // as damage.
    if (version != Version) {
        return "version " + std::to_string(version) + ", this build reads version " + std::to_string(Version);
    }
    Reader checksum(bytes, bytes.size());
    checksum.Take(body);
    if (checksum.Get(8) != Checksum(bytes, body)) return "damaged: its checksum does not match";

    const uint64_t count = header.Get(4);
    // Must come before the vector is sized, or a damaged count could ask for billions of entries.
    if (count > MaxBakes) return "damaged: " + std::to_string(count) + " bakes";
    std::vector<NavMeshBake> read(static_cast<size_t>(count));
    for (NavMeshBake& bake : read) {
        bake.key.hash = header.Get(8);
        bake.key.size = header.Get(8);
        const uint64_t size = header.Get(4);
        const unsigned char* data = size <= MaxBakeBytes ? header.Take(size) : nullptr;
        if (!data) return "damaged: a bake runs past the end";
        bake.data.assign(data, data + size);
    }
    if (header.Short() || !header.AtEnd()) return "damaged: its size does not fit its bakes";
    // Handed over only once everything has fitted; a refused file leaves the caller's list empty.
    bakes = std::move(read);
    return {};
}

}  // namespace Engine
