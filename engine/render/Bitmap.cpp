/*
 * Looks up pixels and encodes a bitmap as PNG without a compressor. WritePng passes rows to
 * StoredZlib, which gathers them into blocks and hands those to a ChunkWriter, which adds framing
 * and CRC. A chunk's length precedes its data in the file, so it is computed up front and the
 * bytes written afterwards must match it exactly.
 */
#include "engine/render/Bitmap.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace Engine {

namespace {

// Inverting on entry and exit lets calls chain: passing the previous result as `crc` continues the
// checksum as if both buffers were one. Start with 0.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Most significant byte first, as PNG and the zlib checksum need: 0x01020304 becomes 01 02 03 04.
void PutU32(uint8_t* out, uint32_t v) {
    out[0] = static_cast<uint8_t>(v >> 24);
    out[1] = static_cast<uint8_t>(v >> 16);
    out[2] = static_cast<uint8_t>(v >> 8);
    out[3] = static_cast<uint8_t>(v);
}

// One chunk written straight to the file, its CRC kept as it goes.
class ChunkWriter {
public:
    ChunkWriter(std::ofstream& out, const char* type, size_t length) : _out(out) {
        uint8_t size[4];
        PutU32(size, static_cast<uint32_t>(length));
        _out.write(reinterpret_cast<const char*>(size), 4);
        // The type goes through Write because the CRC covers it; the length above bypasses Write
        // because the CRC leaves it out.
        Write(reinterpret_cast<const uint8_t*>(type), 4);
    }
    // The CRC follows the data, so the chunk is complete only once the writer is destroyed; scopes
    // in WritePng therefore set the chunk order.
    ~ChunkWriter() {
        uint8_t crc[4];
        PutU32(crc, _crc);
        _out.write(reinterpret_cast<const char*>(crc), 4);
    }
    void Write(const uint8_t* data, size_t size) {
        _crc = Crc32(data, size, _crc);
        _out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

private:
    std::ofstream& _out;
    uint32_t _crc = 0;
};

// A zlib stream of stored (uncompressed) deflate blocks: no compressor needed, any viewer reads it.
// Fed a little at a time, so that a screenshot costs one block of memory rather than copies of the frame.
class StoredZlib {
public:
    static constexpr size_t BlockBytes = 65535;

    // The chunk's length for `raw` bytes: the header, each block's five bytes, the data, the checksum.
    static size_t Length(size_t raw) {
        // Rounds up to whole blocks: 70000 raw bytes take 2 blocks, giving 2 + 10 + 70000 + 4 =
        // 70016.
        return 2 + 5 * std::max<size_t>(1, (raw + BlockBytes - 1) / BlockBytes) + raw + 4;
    }

    StoredZlib(ChunkWriter& chunk, size_t raw) : _chunk(chunk), _left(raw) {
        const uint8_t header[] = {0x78, 0x01};
        _chunk.Write(header, sizeof header);
        _block.reserve(std::min(raw, BlockBytes));
    }
    // The sizes of all calls must add up to the `raw` given at construction, since reaching that
    // total is what closes the stream.
    void Feed(const uint8_t* data, size_t size) {
        for (size_t i = 0; i < size; ++i) {
            // Adler-32 over the raw bytes, without block headers. Reducing at every step keeps
            // both sums below 65521, so they fit 16 bits each.
            _a = (_a + data[i]) % 65521;
            _b = (_b + _a) % 65521;
        }
        while (size > 0) {
            size_t n = std::min(size, BlockBytes - _block.size());
            _block.insert(_block.end(), data, data + n);
            data += n;
            size -= n;
            _left -= n;
            if (_block.size() == BlockBytes || _left == 0) Flush();
        }
    }

private:
    void Flush() {
        const size_t n = _block.size();
        const bool last = _left == 0;
        // Last-block flag, then the length and its complement, low byte first. The final 4465
        // bytes of 70000 give 01 71 11 8E EE.
        const uint8_t header[] = {static_cast<uint8_t>(last ? 1 : 0), static_cast<uint8_t>(n),
                                  static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(~n),
                                  static_cast<uint8_t>(~n >> 8)};
        _chunk.Write(header, sizeof header);
        _chunk.Write(_block.data(), n);
        _block.clear();
        if (last) {
            uint8_t adler[4];
            PutU32(adler, (_b << 16) | _a);
            _chunk.Write(adler, 4);
        }
    }

    ChunkWriter& _chunk;
    size_t _left;
    std::vector<uint8_t> _block;
    uint32_t _a = 1, _b = 0;
};

}  // namespace

// Coordinates outside the bitmap give the clear colour instead of reading out of range.
Color Bitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    const uint8_t* p =
        &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Bitmap::WritePng(const std::string& path) const {
    if (Empty()) return false;
    std::ofstream out(path, std::ios::binary);
    const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.write(reinterpret_cast<const char*>(signature), sizeof signature);
    {
        uint8_t header[13] = {0, 0, 0, 0, 0, 0, 0,
                              0, 8, 6, 0, 0, 0};  // 8 bits, RGBA, deflate, no filter, no interlace
        PutU32(header, static_cast<uint32_t>(width));
        PutU32(header + 4, static_cast<uint32_t>(height));
        // The temporary dies at the end of this statement, which writes its CRC before the next
        // chunk begins.
        ChunkWriter(out, "IHDR", sizeof header).Write(header, sizeof header);
    }
    {
        const size_t rowBytes = static_cast<size_t>(width) * 4;
        // Each row carries one leading filter byte: a 2 by 2 image has (8 + 1) * 2 = 18 raw bytes.
        const size_t raw = (rowBytes + 1) * static_cast<size_t>(height);
        ChunkWriter chunk(out, "IDAT", StoredZlib::Length(raw));
        StoredZlib zlib(chunk, raw);
        for (int y = height - 1; y >= 0; --y) {
            const uint8_t noFilter = 0;
            zlib.Feed(&noFilter, 1);
            zlib.Feed(&rgba[static_cast<size_t>(y) * rowBytes], rowBytes);
        }
    }
    { ChunkWriter(out, "IEND", 0); }
    // Stream errors stick, so a failed open or an earlier failed write still shows here.
    return static_cast<bool>(out);
}

}  // namespace Engine
