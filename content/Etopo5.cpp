/*
 * Loads a netCDF classic elevation grid and answers height queries by longitude and latitude. The
 * constructor walks the big-endian header in file order with Reader, then checks that the two axes
 * and the grid lie wholly inside the file. Only the axes are decoded up front; grid values stay as
 * raw bytes in m_File, and Sample decodes them on demand. Height blends four samples and depends
 * on those constructor checks for its indexing and its divisions.
 */
#include "Etopo5.h"

#include "ContentError.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>

namespace {

const char kPackage[] = "Debian package ferret-datasets";

// A cursor over the file's bytes: the read methods advance at, so calls must follow the header's
// field order. It holds references, so the bytes and the path must outlive it.
struct Reader {
    const std::vector<unsigned char>& b;
    const std::string& path;
    size_t at = 0;

    [[noreturn]] void Fail(const std::string& what) const
    {
        throw ContentError(path + " (from " + kPackage + ") is damaged: " + what);
    }
    void Need(size_t n) const
    {
        // Testing n against the size first keeps the subtraction from wrapping below zero.
        if (n > b.size() || at > b.size() - n)
            Fail("header cut short");
    }
    uint32_t U32()
    {
        Need(4);
        const uint32_t v = (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) |
                           (uint32_t(b[at + 2]) << 8) | b[at + 3];
        at += 4;
        return v;
    }
    uint64_t U64()
    {
        const uint64_t hi = U32();
        return (hi << 32) | U32();
    }
    std::string Name()
    {
        const uint32_t n = U32();
        Need(n);
        std::string s(reinterpret_cast<const char*>(&b[at]), n);
        // Names are padded to a multiple of 4, so a 9-byte name advances the cursor by 12.
        at += (n + 3) & ~3u;
        return s;
    }
    void Skip(uint64_t n)
    {
        if (n > b.size() - at)
            Fail("header cut short");
        at += static_cast<size_t>(n);
    }
};

// Bytes per value of a netCDF type code; 0 marks an unknown code, which SkipAttributes rejects.
size_t TypeSize(uint32_t type)
{
    switch (type) {
    case 1: case 2: return 1;
    case 3: return 2;
    case 4: case 5: return 4;
    case 6: return 8;
    default: return 0;
    }
}

void SkipAttributes(Reader& r)
{
    const uint32_t tag = r.U32();
    const uint32_t count = r.U32();
    // An absent list is stored as two zeros.
    if (tag == 0 && count == 0)
        return;
    if (tag != 0x0C)
        r.Fail("bad attribute list");
    for (uint32_t i = 0; i < count; ++i) {
        r.Name();
        const size_t size = TypeSize(r.U32());
        if (size == 0)
            r.Fail("bad attribute type");
        const uint64_t n = r.U32();
        // Values are padded to 4 bytes as well: three 2-byte values take 6 bytes, so 8 are
        // skipped. The 64-bit n keeps the product from overflowing.
        r.Skip((n * size + 3) & ~uint64_t(3));
    }
}

// Shifts assemble the value the same way on any host byte order; memcpy then reinterprets the bits
// as a float.
float BeFloat(const unsigned char* p)
{
    const uint32_t v = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}

double BeDouble(const unsigned char* p)
{
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | p[i];
    double d;
    std::memcpy(&d, &v, 8);
    return d;
}

}  // namespace

Etopo5::Etopo5(const std::string& path) : m_File(ReadInputFile(path, kPackage))
{
    Reader r{m_File, path};
    r.Need(4);
    if (std::memcmp(m_File.data(), "CDF", 3) != 0 || (m_File[3] != 1 && m_File[3] != 2))
        r.Fail("not a netCDF classic file");
    // Format byte 2 means that variable offsets take 8 bytes instead of 4, which affects how each
    // variable entry is read below.
    const bool offset64 = m_File[3] == 2;
    r.at = 4;
    r.U32();    // record count

    std::vector<uint32_t> dims;
    uint32_t tag = r.U32(), count = r.U32();
    if (tag == 0x0A) {
        for (uint32_t i = 0; i < count; ++i) {
            r.Name();
            dims.push_back(r.U32());
        }
    } else if (tag != 0 || count != 0) {
        r.Fail("bad dimension list");
    }
    SkipAttributes(r);

    struct Var {
        std::vector<uint32_t> dims;
        uint32_t type = 0;
        uint64_t begin = 0;
    };
    std::map<std::string, Var> vars;
    tag = r.U32();
    count = r.U32();
    if (tag != 0x0B)
        r.Fail("no variables");
    for (uint32_t i = 0; i < count; ++i) {
        Var v;
        const std::string name = r.Name();
        const uint32_t n = r.U32();
        for (uint32_t d = 0; d < n; ++d) {
            const uint32_t id = r.U32();
            if (id >= dims.size())
                r.Fail("bad dimension of " + name);
            // Stores the dimension's length rather than its id, so later checks compare lengths.
            v.dims.push_back(dims[id]);
        }
        SkipAttributes(r);
        v.type = r.U32();
        r.U32();    // vsize
        v.begin = offset64 ? r.U64() : r.U32();
        vars[name] = v;
    }

    // Returns a variable only if its type and rank match and its data fits in the file; otherwise
    // throws. The offset is tested before it is subtracted from the file size.
    auto find = [&](const char* name, uint32_t type, size_t rank) -> const Var& {
        auto it = vars.find(name);
        if (it == vars.end() || it->second.type != type || it->second.dims.size() != rank)
            r.Fail(std::string("no usable variable ") + name);
        uint64_t n = TypeSize(type);
        for (uint32_t d : it->second.dims)
            n *= d;
        if (it->second.begin > m_File.size() || n > m_File.size() - it->second.begin)
            r.Fail(std::string("variable ") + name + " cut short");
        return it->second;
    };
    const Var& x = find("ETOPO05_X", 6, 1);
    const Var& y = find("ETOPO05_Y", 6, 1);
    const Var& rose = find("ROSE", 5, 2);
    // Grid rows follow the latitude axis and columns the longitude axis. Two points per axis are
    // the minimum, because the step is taken from the first two values.
    if (rose.dims[0] != y.dims[0] || rose.dims[1] != x.dims[0] || x.dims[0] < 2 || y.dims[0] < 2)
        r.Fail("ROSE does not match its axes");
    m_Cols = static_cast<int>(x.dims[0]);
    m_Rows = static_cast<int>(y.dims[0]);
    for (int i = 0; i < m_Cols; ++i)
        m_Lon.push_back(BeDouble(&m_File[x.begin + 8 * i]));
    for (int i = 0; i < m_Rows; ++i)
        m_Lat.push_back(BeDouble(&m_File[y.begin + 8 * i]));
    m_DataOffset = static_cast<size_t>(rose.begin);
    const double dx = m_Lon[1] - m_Lon[0], dy = m_Lat[1] - m_Lat[0];
    // Height divides by these steps. The negated comparisons also reject NaN, which would pass a
    // plain "<=" test.
    if (!(std::fabs(dx) > 1e-6) || !(std::fabs(dy) > 1e-6))
        r.Fail("axes not evenly spaced");
}

double Etopo5::Sample(int col, int row) const
{
    // Columns wrap around the globe and rows clamp at the edges: with 10 columns, -1 becomes 9 and
    // 10 becomes 0. The second modulo is needed because % keeps the sign of a negative column.
    col = ((col % m_Cols) + m_Cols) % m_Cols;
    row = row < 0 ? 0 : row >= m_Rows ? m_Rows - 1 : row;
    const float v = BeFloat(&m_File[m_DataOffset + 4 * (static_cast<size_t>(row) * m_Cols + col)]);
    // Non-finite values and magnitudes of 20000 or more count as height 0, so they cannot spoil
    // the blend in Height.
    return std::isfinite(v) && std::fabs(v) < 20000 ? v : 0.0;
}

double Etopo5::Height(double lon, double lat) const
{
    const double dx = m_Lon[1] - m_Lon[0], dy = m_Lat[1] - m_Lat[0];
    // The signed step lets an axis run either way: from latitude 90 with step -1, 88.5 gives fy =
    // 1.5, halfway between rows 1 and 2.
    const double fx = (lon - m_Lon[0]) / dx, fy = (lat - m_Lat[0]) / dy;
    // floor, unlike a plain cast, keeps the weights within 0 to 1 left of the first column: fx =
    // -0.25 gives cx = -1 and tx = 0.75.
    const int cx = static_cast<int>(std::floor(fx)), cy = static_cast<int>(std::floor(fy));
    const double tx = fx - cx, ty = fy - cy;
    return (Sample(cx, cy) * (1 - tx) + Sample(cx + 1, cy) * tx) * (1 - ty) +
           (Sample(cx, cy + 1) * (1 - tx) + Sample(cx + 1, cy + 1) * tx) * ty;
}
