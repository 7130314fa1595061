/*
 * Turns a level's input and settings into a byte description, hashes that into a file name, and
 * either sets a mesh up from the file found there or builds one and saves it. Writer and Reader
 * define the byte format shared by the description and the file, so a change on one side has to be
 * matched on the other. Loading hands back an empty result for every kind of miss, and the caller
 * then falls through to a full build. The cache keeps no state besides its folder path.
 */
#include "engine/nav/NavMeshCache.h"

#include <DetourNavMesh.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"

namespace orc {
namespace {

// Goes at the front of the description, not of the file. Changing it alters every file name and
// makes older descriptions mismatch, so it has to change whenever the byte layout does.
constexpr char kMagic[8] = {'O', 'R', 'C', 'N', 'A', 'V', 'M', '1'};
// The largest file read back: a level's tile is a few hundred kilobytes.
constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

// 64-bit FNV-1a: xor comes before the multiply, and the product wraps modulo 2^64. It serves both
// for file names and for the tile checksum, so altering it orphans the stored files.
std::uint64_t Fnv1a(const void* bytes, std::size_t size) {
    std::uint64_t hash = 14695981039346656037ull;
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= p[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

// Appends values in a fixed little-endian order, independent of the machine's own byte order and
// of struct padding.
class Writer {
public:
    void U32(std::uint32_t v) {
        // Lowest byte first: 0x01020304 is written as 04 03 02 01.
        for (int i = 0; i < 4; ++i)
            out_.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
    }
    void U64(std::uint64_t v) {
        U32(static_cast<std::uint32_t>(v));
        U32(static_cast<std::uint32_t>(v >> 32));
    }
    // Stores the exact bit pattern, so infinite obstacle spans survive and any change in a float,
    // even 0.0 to -0.0, gives a different description.
    void F(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
    void I(int v) { U32(static_cast<std::uint32_t>(v)); }
    void V(NavVec3 v) {
        F(v.x);
        F(v.y);
        F(v.z);
    }
    void Bytes(const void* data, std::size_t size) { out_.append(static_cast<const char*>(data), size); }
    std::string& Text() { return out_; }

private:
    std::string out_;
};

// Walks over a string it does not own, which must outlive both the reader and the pointers Bytes
// returns. A failed read may leave the position partway through a value, so stop at the first
// failure.
class Reader {
public:
    explicit Reader(const std::string& in) : in_(in) {}
    bool U32(std::uint32_t& v) {
        if (in_.size() - at_ < 4)
            return false;
        v = 0;
        // The step through unsigned char matters: where char is signed, a byte of 0x80 or more
        // would sign-extend and set the higher bits of v.
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in_[at_ + i])) << (8 * i);
        at_ += 4;
        return true;
    }
    bool U64(std::uint64_t& v) {
        std::uint32_t lo = 0, hi = 0;
        if (!U32(lo) || !U32(hi))
            return false;
        v = lo | (static_cast<std::uint64_t>(hi) << 32);
        return true;
    }
    bool Bytes(std::size_t size, const char*& data) {
        // at_ never passes the end, so the subtraction cannot wrap. Adding size to at_ instead
        // could overflow when a damaged file claims a huge length.
        if (in_.size() - at_ < size)
            return false;
        data = in_.data() + at_;
        at_ += size;
        return true;
    }
    bool AtEnd() const { return at_ == in_.size(); }

private:
    const std::string& in_;
    std::size_t at_ = 0;
};

std::string Hex(std::uint64_t v) {
    // Sixteen digits and the terminator; zero padding keeps names the same length, so 255 becomes
    // 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

}  // namespace

// Any new setting or input field that affects the build must be written here too, or a stale mesh
// would match. With no ground or obstacles the result is 108 bytes: 8 magic, 4 version, 44 for
// eleven floats, 12 for three ints and 40 for five counts.
std::string NavMeshCache::Describe(const NavMeshInput& input, const NavMeshBuildSettings& s) {
    Writer w;
    w.Bytes(kMagic, sizeof kMagic);
    w.I(DT_NAVMESH_VERSION);
    for (const float f : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb,
                          s.agentMaxSlopeDegrees, s.edgeMaxLength, s.edgeMaxError, s.detailSampleDistance,
                          s.detailSampleMaxError, s.pointSnapDistance}) {
        w.F(f);
    }
    w.I(s.regionMinCells);
    w.I(s.regionMergeCells);
    w.I(s.maxVertsPerPolygon);
    // Each list is preceded by its length, so values cannot shift from one list to the next and
    // yield the same bytes.
    w.U64(input.groundRects.size());
    for (const NavGroundRect& r : input.groundRects) {
        for (const float f : {r.minX, r.minZ, r.maxX, r.maxZ, r.height})
            w.F(f);
    }
    w.U64(input.groundTriangles.vertices.size());
    for (const NavVec3& v : input.groundTriangles.vertices)
        w.V(v);
    w.U64(input.groundTriangles.indices.size());
    for (const int i : input.groundTriangles.indices)
        w.I(i);
    w.U64(input.boxes.size());
    for (const NavBoxObstacle& b : input.boxes) {
        w.V(b.center);
        for (const float f : {b.halfSizeX, b.halfSizeZ, b.yawRadians, b.span.bottom, b.span.top})
            w.F(f);
    }
    w.U64(input.circles.size());
    for (const NavCircleObstacle& c : input.circles) {
        w.V(c.center);
        for (const float f : {c.radius, c.span.bottom, c.span.top})
            w.F(f);
    }
    return std::move(w.Text());
}

std::filesystem::path NavMeshCache::FileFor(const NavMeshInput& input,
                                            const NavMeshBuildSettings& settings) const {
    const std::string description = Describe(input, settings);
    return folder_ / (Hex(Fnv1a(description.data(), description.size())) + ".navmesh");
}

NavMeshBuildResult NavMeshCache::Build(const NavMeshInput& input, const NavMeshBuildSettings& settings,
                                       NavMeshBuildProgress* progress) const {
    const std::string description = Describe(input, settings);
    const std::filesystem::path file =
        folder_ / (Hex(Fnv1a(description.data(), description.size())) + ".navmesh");
    std::string problem;
    if (NavMeshBuildResult cached = Load(file, description, settings, problem)) {
        if (progress != nullptr)
            progress->Reach(1.0f);
        return cached;
    }
    // A missing file or a differing description leaves the problem empty, so an ordinary miss logs
    // nothing.
    if (!problem.empty())
        Log::Warning("Navigation mesh cache " + file.string() + " " + problem + "; building the mesh again");
    NavMeshBuildResult built = NavMeshBuilder::Build(input, settings, progress);
    // Failed builds are not stored, so the same input is tried again next time.
    if (built)
        Store(file, description, built);
    return built;
}

NavMeshBuildResult NavMeshCache::Load(const std::filesystem::path& file, const std::string& description,
                                      const NavMeshBuildSettings& settings, std::string& problem) const {
    NavMeshBuildResult result;
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return result;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > kMaxFileBytes) {
        problem = error ? "cannot be read (" + error.message() + ")" : "is too large to be a mesh";
        return result;
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened has its fail bit set without end-of-file, and is caught
    // here.
    if (!in.good() && !in.eof()) {
        problem = "cannot be read";
        return result;
    }
    Reader r(bytes);
    std::uint64_t describedSize = 0, tileSize = 0, checksum = 0;
    std::uint32_t polygons = 0, vertices = 0;
    const char* described = nullptr;
    const char* tile = nullptr;
    // Reads in exactly the order Store writes; the short circuit ensures each length is known
    // before the bytes it measures are taken.
    if (!r.U64(describedSize) || !r.Bytes(describedSize, described) || !r.U32(polygons) || !r.U32(vertices) ||
        !r.U64(tileSize) || !r.Bytes(tileSize, tile) || !r.U64(checksum) || !r.AtEnd()) {
        problem = "is cut short or has extra bytes";
        return result;
    }
    // Another layout or setting with the same hash: not this mesh, and not damage either.
    if (std::string_view(described, describedSize) != description)
        return result;
    if (Fnv1a(tile, tileSize) != checksum) {
        problem = "fails its checksum";
        return result;
    }
    const auto* first = reinterpret_cast<const unsigned char*>(tile);
    result.mesh = NavMeshBuilder::FromTileData({first, tileSize}, settings);
    if (!result.mesh) {
        problem = "holds a tile Detour refuses";
        return result;
    }
    // Copied because the tile pointer refers to the local file contents, which go away on return.
    result.tileData.assign(first, first + tileSize);
    // Only these two counts are stored; the other statistics of a cached result stay 0.
    result.stats.polygonCount = static_cast<int>(polygons);
    result.stats.vertexCount = static_cast<int>(vertices);
    return result;
}

void NavMeshCache::Store(const std::filesystem::path& file, const std::string& description,
                         const NavMeshBuildResult& built) const {
    Writer w;
    w.U64(description.size());
    w.Bytes(description.data(), description.size());
    w.U32(static_cast<std::uint32_t>(built.stats.polygonCount));
    w.U32(static_cast<std::uint32_t>(built.stats.vertexCount));
    w.U64(built.tileData.size());
    w.Bytes(built.tileData.data(), built.tileData.size());
    w.U64(Fnv1a(built.tileData.data(), built.tileData.size()));
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    // Written beside and then renamed, so a crash mid-write never leaves half a file under the name.
    const std::filesystem::path partial = file.string() + ".partial";
    {
        // The enclosing block closes the stream, flushing it, before the rename below.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(w.Text().data(), static_cast<std::streamsize>(w.Text().size()));
        if (!out.good()) {
            Log::Warning("Navigation mesh cache " + file.string() + " could not be written");
            // Closed first because Windows does not normally delete a file that is still open.
            out.close();
            std::filesystem::remove(partial, error);
            return;
        }
    }
    // Replaces a file already under this name, which is how a damaged one, or one whose hash
    // collides, gives way to the new mesh.
    std::filesystem::rename(partial, file, error);
    if (error) {
        Log::Warning("Navigation mesh cache " + file.string() + " could not be written (" + error.message() +
                     ")");
        std::filesystem::remove(partial, error);
    }
}

}  // namespace orc
