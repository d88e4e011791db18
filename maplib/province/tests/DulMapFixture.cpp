/*
 * Builds province maps in memory and turns maps into bytes and back. Both builders fill a map the
 * caller owns: relief first, then geometry, which goes through one routine that replaces the
 * arrays and recomputes the polygon rectangles, then the name tables, palette and texture sets.
 * Geometry records refer to each other by index, so the vectors must be appended in step. Plain
 * storing and loading use the map's own Serialize, while the versioned writer lays out the map's
 * records itself, so the two can be held against each other.
 */
#include "DulMapFixture.h"

#include <cmath>
#include <cstring>
#include <string>

namespace DulMapFixture {

using ZoDulMap::tagKUNI;
using ZoDulMap::tagPOLYGON;
using ZoDulMap::tagREGION;
using ZoDulMap::tagSEGMENT;

namespace {

// The map takes over the new[] array, which is later released with delete[]. An empty vector gives
// null, so a count of zero goes with a null pointer.
template <class T>
T* NewArray(const std::vector<T>& v)
{
    if (v.empty())
        return nullptr;
    T* a = new T[v.size()];
    std::copy(v.begin(), v.end(), a);
    return a;
}

// Clearing the field first and copying at most 30 bytes keeps the text terminated and leaves no
// stray bytes behind it, which matters because WriteVersioned writes these records out raw.
void SetText(char (&field)[31], const char* text)
{
    std::memset(field, 0, sizeof field);
    std::strncpy(field, text, sizeof field - 1);
}

// The old tables are freed first, so the same map can be filled again. Pointer and count change
// together, and the vectors are copied, so they may be temporaries.
void SetTables(CCtrlDulMap& m, const std::vector<tagREGION>& regions,
               const std::vector<tagKUNI>& kuni)
{
    delete[] m.m_pRegion;
    delete[] m.m_pKuni;
    m.m_RegionCount = static_cast<int>(regions.size());
    m.m_pRegion = NewArray(regions);
    m.m_KuniCount = static_cast<int>(kuni.size());
    m.m_pKuni = NewArray(kuni);
}

// A small 24-bit picture with a pattern of its own.
void MakePicture(ZoBmp::CControlBmp& bmp, int w, int h, int seed)
{
    // Rows start GetWidthBytes() apart, and w * 3 bytes of each get the pattern. With seed 7, byte
    // 1 of row 2 is (37 + 22 + 371) & 0xFF = 174.
    bmp.CreateBitmap(w, h, 24, 0, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 3; ++x)
            bmp.GetBufferPtr()[y * bmp.GetWidthBytes() + x] =
                static_cast<BYTE>((x * 37 + y * 11 + seed * 53) & 0xFF);
}

// Bit 0 of Flags decides how many seasons are written later, so it has to agree with the pictures
// made here. Without it, seasons 1 to 3 are freed, so nothing from an earlier fill remains. Values
// differ by kind and season, which makes a mix-up visible: k = 2, s = 3, seed 9 gives 300 + 200 +
// 30 + 9 = 539.
void MakeTextureSet(Zo3dMap::tagTEXTURE_SET& set, bool fourSeasons, int seed, const char* name)
{
    set.Flags = fourSeasons ? 1 : 0;
    set.Name = name;
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 3; ++k) {
            if (s == 0 || fourSeasons) {
                MakePicture(set.Image[k][s], 6, 6, seed + s * 3 + k);
                set.Value[k][s] = static_cast<DWORD>(300 + 100 * k + 10 * s + seed);
            } else {
                set.Image[k][s].FreeBitmap();
                set.Value[k][s] = 1500;
            }
        }
}

}  // namespace

// The map's arrays are freed before the new ones are made. A caller may still build the arguments
// from the map's own arrays, because the vectors hold copies by then.
void SetGeometry(CCtrlDulMap& m, const std::vector<POINT>& ends, const std::vector<POINT>& vias,
                 const std::vector<tagSEGMENT>& segs, const std::vector<int>& buffer,
                 const std::vector<tagPOLYGON>& polys)
{
    delete[] m.m_pEndPoint;
    delete[] m.m_pViaPoint;
    delete[] m.m_pSegment;
    delete[] m.m_pPolygonBuffer;
    delete[] m.m_pPolygon;
    delete[] m.m_pPolygonRect;
    m.m_EndPointCount = static_cast<int>(ends.size());
    m.m_pEndPoint = NewArray(ends);
    m.m_ViaPointCount = static_cast<int>(vias.size());
    m.m_pViaPoint = NewArray(vias);
    m.m_SegmentCount = static_cast<int>(segs.size());
    m.m_pSegment = NewArray(segs);
    m.m_PolygonBufferCount = static_cast<int>(buffer.size());
    m.m_pPolygonBuffer = NewArray(buffer);
    m.m_PolygonCount = static_cast<int>(polys.size());
    m.m_pPolygon = NewArray(polys);
    // Cleared so that CalcPolygonRect finds no dangling pointer; it runs last because it works
    // from the arrays and counts set above.
    m.m_pPolygonRect = nullptr;
    m.CalcPolygonRect();
}

void BuildSmallMap(CCtrlDulMap& m)
{
    // Geometry units to one grid sample: the end point {16 * u, 4 * u} is stored as (2048, 512).
    const int u = 128;
    std::vector<short> grid(40 * 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            grid[y * 40 + x] = x >= 20 ? 100 : 0;
    m.m_ElvMap.SetElevationData(40, 30, grid.data());

    // End points A B C D E F; segment 1 (B -> E) has one via point.
    const std::vector<POINT> ends = {{4 * u, 4 * u},   {16 * u, 4 * u},  {28 * u, 4 * u},
                                     {28 * u, 20 * u}, {16 * u, 20 * u}, {4 * u, 20 * u}};
    // Seven runs, one for each segment, most of them just a terminator. Segment 1 owns entries 1
    // and 2, so segment 2 starts at 3; adding a via point shifts the FirstVia of the segments
    // after it.
    const std::vector<POINT> vias = {{-1, -1}, {16 * u, 12 * u}, {-1, -1}, {-1, -1},
                                     {-1, -1}, {-1, -1},         {-1, -1}, {-1, -1}};
    const std::vector<tagSEGMENT> segs = {
        {0, 1, 0, 0},  // A -> B
        {1, 4, 1, 0},  // B -> E through (16, 12)
        {4, 5, 3, 0},  // E -> F
        {5, 0, 4, 0},  // F -> A
        {1, 2, 5, 0},  // B -> C
        {2, 3, 6, 0},  // C -> D
        {3, 4, 7, 0},  // D -> E
    };
    // The left run fills entries 0 to 4, so the right one starts at 5. Entries carry no direction:
    // after B, C, D and E, segment 1 leads from E back to B because its To end is the one that
    // joins on.
    const std::vector<int> buffer = {0, 1, 2, 3, -1, 4, 5, 6, 1, -1};
    const std::vector<tagPOLYGON> polys = {{0, 0x61, 1, 0}, {5, 0x61, 2, 1}};
    SetGeometry(m, ends, vias, segs, buffer, polys);

    for (int i = 0; i < ZoDulMap::DULMAP_PALETTE_SIZE; ++i)
        m.m_Palette[i] = RGB(10 * i, 20 + i, 200 - i);
    m.m_LakeColor = RGB(1, 2, 3);

    tagREGION r;
    SetText(r.Id, "R0");
    SetText(r.Name, "地方");
    tagKUNI k0, k1;
    SetText(k0.Id, "K0");
    SetText(k0.Name, "山城");
    k0.Region = 0;
    SetText(k1.Id, "K1");
    SetText(k1.Name, "大和");
    k1.Region = -1;
    SetTables(m, {r}, {k0, k1});

    m.m_ImageCount = 1;
    m.m_ImageId[0] = "castle";
    MakePicture(m.m_Image[0], 3, 2, 7);

    m.m_TextureSetCount = 1;
    m.m_DefaultTextureSet = 0;
    MakeTextureSet(m.m_TextureSet[0], false, 1, "T_INITIAL");

    m.m_LabelCount = 2;
    m.m_LabelPos[0] = POINT{5 * u, 6 * u};
    m.m_LabelText[0] = "京";
    m.m_LabelStyle[0] = 0x0101;
    // A negative coordinate and one too large for 16 bits, so a round trip shows whether sign and
    // full width survive.
    m.m_LabelPos[1] = POINT{-3, 70000};
    m.m_LabelText[1] = "";
    m.m_LabelStyle[1] = 0x2012;
}

// cols and rows are divisors and must be above zero. FirstEntry, From and To are shorts, which
// limits the size: 17 x 4 provinces use 68 * 5 buffer entries plus 3 for each of 8 lakes, 364 in
// all.
void BuildGridMap(CCtrlDulMap& m, int cols, int rows, int gridW, int gridH)
{
    const int u = 128;
    std::vector<short> grid(static_cast<size_t>(gridW) * gridH);
    for (int y = 0; y < gridH; ++y)
        for (int x = 0; x < gridW; ++x) {
            const double h = 600 * std::sin(x * 0.031) * std::cos(y * 0.027) + 300 +
                             200 * std::sin((x + 2 * y) * 0.011);
            // The outer sixteenth on each side is sea: 40 columns and 32 rows on a 640 x 512 grid.
            const bool sea = x < gridW / 16 || y < gridH / 16 || x >= gridW - gridW / 16 ||
                             y >= gridH - gridH / 16;
            // Land is raised to at least 1, since 0 stands for sea and a valley would otherwise
            // turn into water.
            grid[static_cast<size_t>(y) * gridW + x] = sea ? 0 : static_cast<short>(h < 1 ? 1 : h);
        }
    m.m_ElvMap.SetElevationData(gridW, gridH, grid.data());

    // Corner (i, j) of the province grid, inside the land.
    const int x0 = gridW / 16, y0 = gridH / 16;
    // Whole samples per cell: 640 x 512 with 17 x 4 gives cw = 560 / 17 = 32 and ch = 448 / 4 =
    // 112. The 16 columns left over stay land without a province at the right.
    const int cw = (gridW - 2 * x0) / cols, ch = (gridH - 2 * y0) / rows;
    auto corner = [&](int i, int j) { return POINT{(x0 + i * cw) * u, (y0 + j * ch) * u}; };
    auto cornerIndex = [&](int i, int j) { return j * (cols + 1) + i; };
    std::vector<POINT> ends;
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i)
            ends.push_back(corner(i, j));

    // Horizontal segments first (row j, column i), then vertical ones; each
    // with 12 via points on a wave.
    std::vector<POINT> vias;
    std::vector<tagSEGMENT> segs;
    // Until the push_back at the end, segs.size() is the new segment's own index; the attribute
    // and the wave phase depend on it. FirstVia likewise has to be taken before the via points are
    // appended.
    auto addSegment = [&](int from, int to) {
        tagSEGMENT s;
        s.From = static_cast<short>(from);
        s.To = static_cast<short>(to);
        s.FirstVia = static_cast<int>(vias.size());
        // The drawing tests show that 20 + n draws a border in palette colour n, so every fifth
        // segment uses entry 1.
        s.Attr = static_cast<short>(segs.size() % 5 == 0 ? 21 : 0);
        const POINT a = ends[from], b = ends[to];
        for (int k = 1; k <= 12; ++k) {
            // Point k lies k/13 along the straight line, so both end points are left out, and is
            // pushed sideways along (-dy, dx) by at most 8 percent of the length. A border of 32
            // samples, 4096 units, strays by up to 327 units.
            const double t = k / 13.0, wave = std::sin(k * 0.9 + segs.size()) * 0.08;
            const double dx = b.x - a.x, dy = b.y - a.y;
            vias.push_back(POINT{static_cast<LONG>(a.x + dx * t - dy * wave),
                                 static_cast<LONG>(a.y + dy * t + dx * wave)});
        }
        vias.push_back(POINT{-1, -1});
        segs.push_back(s);
        return static_cast<int>(segs.size()) - 1;
    };
    // Tables from grid position to segment index. With 17 x 4 there are 85 horizontal segments, 0
    // to 84, and 72 vertical ones from 85 on. Neighbouring cells look up the same entry, which is
    // how they share a border.
    std::vector<int> horz((cols) * (rows + 1)), vert((cols + 1) * rows);
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i < cols; ++i)
            horz[j * cols + i] = addSegment(cornerIndex(i, j), cornerIndex(i + 1, j));
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i <= cols; ++i)
            vert[j * (cols + 1) + i] = addSegment(cornerIndex(i, j), cornerIndex(i, j + 1));

    std::vector<int> buffer;
    std::vector<tagPOLYGON> polys;
    std::vector<tagKUNI> kuni;
    std::vector<tagREGION> regions(4);
    for (int r = 0; r < 4; ++r) {
        SetText(regions[r].Id, ("R" + std::to_string(r)).c_str());
        SetText(regions[r].Name, ("Region " + std::to_string(r)).c_str());
    }
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            const int k = j * cols + i;
            tagPOLYGON p;
            // Taken before the entries are pushed, so it points at the first of them. Province 0
            // of a 17-column map gets the run 0, 86, 17, 85, -1.
            p.FirstEntry = static_cast<short>(buffer.size());
            // top forwards, right forwards, bottom backwards, left backwards
            buffer.push_back(horz[j * cols + i]);
            buffer.push_back(vert[j * (cols + 1) + i + 1]);
            buffer.push_back(horz[(j + 1) * cols + i]);
            buffer.push_back(vert[j * (cols + 1) + i]);
            buffer.push_back(-1);
            // For 68 provinces this picks 5, 16, 27, 38, 49 and 60. SubKind is a palette index for
            // these, but a texture set number for the others, so k % 2 must stay below the two
            // sets made further down.
            if (k % 11 == 5) {
                p.Kind = ZoDulMap::POLY_COLOR | ZoDulMap::POLY_SHADOW;
                p.SubKind = static_cast<BYTE>(k % 8);
            } else {
                p.Kind = ZoDulMap::POLY_TEXTURE | (k % 3 == 0 ? ZoDulMap::POLY_FILL_SEA : 0);
                p.SubKind = static_cast<BYTE>(k % 2);
            }
            p.Kuni = static_cast<short>(k);
            polys.push_back(p);
            tagKUNI rec;
            SetText(rec.Id, ("K" + std::to_string(k)).c_str());
            SetText(rec.Name, ("Kuni " + std::to_string(k)).c_str());
            rec.Region = static_cast<short>(k % 4);
            kuni.push_back(rec);
        }
    // A lake in a few provinces: the cell's centre part, a diamond of its own.
    for (int k = 0; k < cols * rows; k += 9) {
        const int i = k % cols, j = k / cols;
        const POINT c = corner(i, j);
        // Two end points and two segments with one via point each close the diamond: top, right
        // via, bottom, left via, and back to the top. In a cell of 4096 x 14336 units the top lies
        // at offset (2048, 3584) and the right via at (3072, 7168).
        const int e = static_cast<int>(ends.size());
        ends.push_back(POINT{c.x + cw * u / 2, c.y + ch * u / 4});
        ends.push_back(POINT{c.x + cw * u / 2, c.y + ch * u * 3 / 4});
        const int s1 = static_cast<int>(segs.size());
        segs.push_back(tagSEGMENT{static_cast<short>(e), static_cast<short>(e + 1),
                                  static_cast<int>(vias.size()), 1});
        vias.push_back(POINT{c.x + cw * u * 3 / 4, c.y + ch * u / 2});
        vias.push_back(POINT{-1, -1});
        segs.push_back(tagSEGMENT{static_cast<short>(e + 1), static_cast<short>(e),
                                  static_cast<int>(vias.size()), 1});
        vias.push_back(POINT{c.x + cw * u / 4, c.y + ch * u / 2});
        vias.push_back(POINT{-1, -1});
        tagPOLYGON p;
        p.FirstEntry = static_cast<short>(buffer.size());
        p.Kind = ZoDulMap::POLY_LAKE;
        p.SubKind = 0;
        // The lake names the same province as the cell around it, so a look-up there gives k
        // whichever of the two polygons is met first.
        p.Kuni = static_cast<short>(k);
        buffer.push_back(s1);
        buffer.push_back(s1 + 1);
        buffer.push_back(-1);
        polys.push_back(p);
    }
    SetGeometry(m, ends, vias, segs, buffer, polys);
    SetTables(m, regions, kuni);
    for (int i = 0; i < ZoDulMap::DULMAP_PALETTE_SIZE; ++i)
        m.m_Palette[i] = RGB(40 + 6 * i, 200 - 5 * i, 90 + 3 * i);
    m.m_TextureSetCount = 2;
    m.m_DefaultTextureSet = 0;
    MakeTextureSet(m.m_TextureSet[0], false, 3, "plain");
    MakeTextureSet(m.m_TextureSet[1], true, 9, "mountain");
    // Swaps the 6 x 6 pictures for 60 x 60 ones, but only where a bitmap exists, so the one-season
    // set keeps its other seasons empty.
    for (int s = 0; s < 2; ++s)
        for (int season = 0; season < 4; ++season)
            for (int k = 0; k < 3; ++k)
                if (m.m_TextureSet[s].Image[k][season].GetHbmp())
                    MakePicture(m.m_TextureSet[s].Image[k][season], 60, 60, s * 7 + k);
    // Called once the final pictures are in place. BuildSmallMap leaves this step to its caller.
    m.TextureSetup();
}

std::vector<BYTE> Store(CCtrlDulMap& m)
{
    CMemFile file;
    {
        // The archive buffers its writes, so it is closed before the memory file is read;
        // otherwise the last bytes could be missing.
        CArchive ar(&file, CArchive::store);
        m.Serialize(ar);
        ar.Close();
    }
    const BYTE* p = file.GetBufferPtr();
    return std::vector<BYTE>(p, p + file.GetLength());
}

bool Load(CCtrlDulMap& m, const std::vector<BYTE>& bytes)
{
    // No bytes at all become a null buffer of length 0, so loading from nothing can be tried as
    // well.
    CMemFile file(bytes.empty() ? nullptr : bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    const bool ok = m.Serialize(ar);
    ar.Close();
    return ok;
}

std::vector<BYTE> WriteVersioned(CCtrlDulMap& m, int version, const std::map<Block, DWORD>& counts)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The override goes out unchanged as a DWORD, so counts such as 0xFFFFFFFF can be written
        // too. With kSegments set to 1000, the small map still writes seven records. An override
        // for kImages has no effect at version 0, where that block is left out.
        auto count = [&](Block b, int real) {
            auto it = counts.find(b);
            ar << (it != counts.end() ? it->second : static_cast<DWORD>(real));
        };
        ar << CString("DulMap") << static_cast<WORD>(version);
        if (version >= 1) {
            count(kImages, m.m_ImageCount);
            for (int i = 0; i < m.m_ImageCount; ++i) {
                ar << m.m_ImageId[i];
                m.m_Image[i].Serialize(ar);
            }
        }
        m.m_ElvMap.Serialize(ar);
        count(kTextureSets, m.m_TextureSetCount);
        ar << static_cast<DWORD>(m.m_DefaultTextureSet);
        for (int i = 0; i < m.m_TextureSetCount; ++i) {
            Zo3dMap::tagTEXTURE_SET& set = m.m_TextureSet[i];
            if (version >= 2) {
                ar << set.Flags << set.Name;
                // Season by season: three pictures, then their three values. A one-season set
                // writes season 0 alone.
                for (int s = 0; s < ((set.Flags & 1) ? 4 : 1); ++s) {
                    for (int k = 0; k < 3; ++k)
                        set.Image[k][s].Serialize(ar);
                    for (int k = 0; k < 3; ++k)
                        ar << set.Value[k][s];
                }
            } else {
                for (int k = 0; k < 3; ++k) {
                    ZoBmp::CControlBmp& b = set.Image[k][0];
                    // A 40-byte bitmap header written field by field: 4 + 4 + 4 + 2 + 2 bytes,
                    // then six zero DWORDs. The pixel rows follow directly. In this form the name
                    // comes after the values, not before the pictures.
                    ar << static_cast<DWORD>(40) << static_cast<LONG>(b.GetWidth())
                       << static_cast<LONG>(b.GetHeight()) << static_cast<WORD>(1)
                       << static_cast<WORD>(b.GetBitCount());
                    for (int z = 0; z < 6; ++z)
                        ar << static_cast<DWORD>(0);
                    ar.Write(b.GetBufferPtr(), b.GetWidthBytes() * b.GetHeight());
                }
                for (int k = 0; k < 3; ++k)
                    ar << set.Value[k][0];
                ar << set.Name;
            }
        }
        count(kEndPoints, m.m_EndPointCount);
        for (int i = 0; i < m.m_EndPointCount; ++i)
            ar << m.m_pEndPoint[i].x << m.m_pEndPoint[i].y;
        count(kViaPoints, m.m_ViaPointCount);
        for (int i = 0; i < m.m_ViaPointCount; ++i)
            ar << m.m_pViaPoint[i].x << m.m_pViaPoint[i].y;
        count(kSegments, m.m_SegmentCount);
        for (int i = 0; i < m.m_SegmentCount; ++i) {
            // Fields go out one at a time, so padding inside the struct does not reach the file.
            const tagSEGMENT s = m.m_pSegment[i];
            ar << s.From << s.To << static_cast<int>(s.FirstVia) << static_cast<short>(s.Attr);
        }
        count(kBuffer, m.m_PolygonBufferCount);
        for (int i = 0; i < m.m_PolygonBufferCount; ++i)
            ar << m.m_pPolygonBuffer[i];
        count(kPolygons, m.m_PolygonCount);
        for (int i = 0; i < m.m_PolygonCount; ++i) {
            const tagPOLYGON& p = m.m_pPolygon[i];
            ar << p.FirstEntry << p.Kind << p.SubKind << p.Kuni;
        }
        count(kLabels, m.m_LabelCount);
        for (int i = 0; i < m.m_LabelCount; ++i)
            ar << m.m_LabelPos[i].x << m.m_LabelPos[i].y << m.m_LabelText[i] << m.m_LabelStyle[i];
        for (COLORREF c : m.m_Palette)
            ar << static_cast<DWORD>(c);
        // Sits between palette and regions, so a reader that misjudges the version misreads
        // everything after it.
        if (version >= 4)
            ar << static_cast<DWORD>(m.m_LakeColor);
        count(kRegions, m.m_RegionCount);
        // Raw record: two 31-byte texts make 62 bytes. A province takes two more for its Region
        // index.
        for (int i = 0; i < m.m_RegionCount; ++i)
            ar.Write(&m.m_pRegion[i], 62);
        count(kKuni, m.m_KuniCount);
        for (int i = 0; i < m.m_KuniCount; ++i)
            ar.Write(&m.m_pKuni[i], 64);
        ar.Close();
    }
    const BYTE* p = file.GetBufferPtr();
    return std::vector<BYTE>(p, p + file.GetLength());
}

std::vector<BYTE> WriteOldForm(CCtrlDulMap& m, const char* versionText)
{
    const bool wasOld = m.m_OldForm;
    // Makes Serialize write the old form; the flag is put back afterwards, so the caller's map is
    // left as it was.
    m.m_OldForm = true;
    std::vector<BYTE> bytes = Store(m);
    m.m_OldForm = wasOld;
    // Overwrites the version text inside the stored header, four characters without a terminator,
    // so versionText needs at least that many.
    std::memcpy(bytes.data() + 15, versionText, 4);
    // Skips the dot at position 1: "0.03" gives 0 * 100 + 0 * 10 + 3 = 3.
    const int version = (versionText[0] - '0') * 100 + (versionText[2] - '0') * 10 +
                        (versionText[3] - '0');
    // The palette, 32 colours of 4 bytes, starts at offset 32. It is cut out rather than cleared,
    // so the data behind it moves up.
    if (version < 2)
        bytes.erase(bytes.begin() + 32, bytes.begin() + 32 + 128);
    return bytes;
}

}  // namespace DulMapFixture
