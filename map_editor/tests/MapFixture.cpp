/*
 * Builds small map documents for tests and compares, stores and loads them. The Add functions
 * write straight into the document's tables and return the new index where later calls need it:
 * endpoints come first, then segments that name them, then polygons that name segments. LoadBytes
 * and StoreBytes run the document's own serialization over memory. For comparison, the document
 * and the map class are both reduced to one view of their tables, so a single function checks
 * either pairing.
 */
#include "MapFixture.h"

#include "DulMapGeometry.h"
#include "MsgBoxRecorder.h"

#include <cstdio>
#include <cstring>
#include <sstream>

namespace MapFixture {

// Makes a document with a repeatable relief: the first seaCols columns are height 0, the others
// range from 100 to 149. At x = 5, y = 2 a land cell gets 100 + (35 + 6) % 50 = 141.
std::unique_ptr<CMapwrightDoc> NewDoc(int gridW, int gridH, int seaCols)
{
    std::unique_ptr<CMapwrightDoc> d(new CMapwrightDoc);
    std::vector<short> grid(static_cast<size_t>(gridW) * gridH);
    for (int y = 0; y < gridH; ++y)
        for (int x = 0; x < gridW; ++x)
            grid[static_cast<size_t>(y) * gridW + x] = x < seaCols ? 0 : static_cast<short>(100 + (x * 7 + y * 3) % 50);
    d->m_elvMap.SetElevationData(gridW, gridH, grid.data());
    d->RedrawRelief();
    return d;
}

int AddEndpoint(CMapwrightDoc& d, int x, int y)
{
    // Callers give grid cells, while the tables hold 1/128 of a cell: cell 10 is stored as 1280.
    d.m_endpoints[d.m_endpointCount] = POINT{x * 128, y * 128};
    return d.m_endpointCount++;
}

int AddSegment(CMapwrightDoc& d, int from, int to, const std::vector<POINT>& vias, int attr)
{
    tagSEGMENT& s = d.m_segments[d.m_segmentCount];
    s.From = static_cast<short>(from);
    s.To = static_cast<short>(to);
    // A segment refers to its via points by the first index alone; they run from there to the end
    // mark.
    s.FirstVia = d.m_viaPointCount;
    s.Attr = static_cast<short>(attr);
    for (const POINT& v : vias)
        d.m_viaPoints[d.m_viaPointCount++] = POINT{v.x * 128, v.y * 128};
    // The mark (-1, -1) ends the run and is written even without via points, so a straight segment
    // still takes one entry. Without it a reader would run on into the next segment's points.
    d.m_viaPoints[d.m_viaPointCount++] = POINT{-1, -1};
    return d.m_segmentCount++;
}

int AddPolygon(CMapwrightDoc& d, const std::vector<int>& segs, int kind, int sub, int kuni)
{
    tagPOLYGON& p = d.m_polygons[d.m_polygonCount];
    // The border list is shared by all polygons. A first square takes entries 0 to 4, four
    // segments and the mark, so a second one starts at 5.
    p.FirstEntry = static_cast<short>(d.m_borderListCount);
    p.Kind = static_cast<BYTE>(kind);
    p.SubKind = static_cast<BYTE>(sub);
    p.Kuni = static_cast<short>(kuni);
    for (int s : segs)
        d.m_borderList[d.m_borderListCount++] = s;
    // Segment indices start at 0, so -1 can end the list without being mistaken for one.
    d.m_borderList[d.m_borderListCount++] = -1;
    return d.m_polygonCount++;
}

void AddKuni(CMapwrightDoc& d, const char* id, const char* name, int region)
{
    tagKUNI& k = d.m_kuni[d.m_kuniCount++];
    // Records are compared as raw bytes later, so the bytes behind the texts and any padding must
    // be zero too.
    std::memset(&k, 0, sizeof k);
    // A text too long for its field is cut, and the result still ends in a zero.
    std::snprintf(k.Id, sizeof k.Id, "%s", id);
    std::snprintf(k.Name, sizeof k.Name, "%s", name);
    k.Region = static_cast<short>(region);
}

void AddRegion(CMapwrightDoc& d, const char* id, const char* name)
{
    tagREGION& r = d.m_regions[d.m_regionCount++];
    std::memset(&r, 0, sizeof r);
    std::snprintf(r.Id, sizeof r.Id, "%s", id);
    std::snprintf(r.Name, sizeof r.Name, "%s", name);
}

int AddLabel(CMapwrightDoc& d, int x, int y, const char* text, WORD style)
{
    // A label is spread over three parallel arrays, which share this index.
    const int i = d.m_labelCount++;
    d.m_labelPos[i] = POINT{x * 128, y * 128};
    d.m_labelText[i] = text;
    d.m_labelStyle[i] = style;
    return i;
}

int AddSquare(CMapwrightDoc& d, int x, int y, int s, int kind, int sub)
{
    // The corners are added in order around the square and the segments join them head to tail,
    // from e back to a, so the outline is closed. A call adds four endpoints, four segments and
    // one polygon.
    const int a = AddEndpoint(d, x, y), b = AddEndpoint(d, x + s, y);
    const int c = AddEndpoint(d, x + s, y + s), e = AddEndpoint(d, x, y + s);
    const int s0 = AddSegment(d, a, b), s1 = AddSegment(d, b, c), s2 = AddSegment(d, c, e),
              s3 = AddSegment(d, e, a);
    return AddPolygon(d, {s0, s1, s2, s3}, kind, sub);
}

// Turns the two expected kinds of load failure into results a test can compare; other exceptions
// pass through to the caller. After a failure the document may be partly filled.
LoadResult LoadBytes(CMapwrightDoc& d, const std::vector<BYTE>& bytes)
{
    CMemFile file(bytes.empty() ? nullptr : bytes.data(), static_cast<UINT>(bytes.size()));
    try {
        CArchive ar(&file, CArchive::load);
        d.Serialize(ar);
        // Closed inside the try block, so an exception raised here is reported in the same way.
        ar.Close();
    } catch (const CUserException&) {
        return kUserMessage;
    } catch (const CArchiveException&) {
        return kArchiveError;
    }
    return kLoaded;
}

std::vector<BYTE> StoreBytes(CMapwrightDoc& d)
{
    CMemFile file;
    {
        // The archive buffers its output, so it has to be closed before the file's bytes and
        // length are read below.
        CArchive ar(&file, CArchive::store);
        d.Serialize(ar);
        ar.Close();
    }
    const BYTE* p = file.GetBufferPtr();
    // The bytes are copied out because the buffer belongs to the file object and goes away with
    // it.
    return std::vector<BYTE>(p, p + file.GetLength());
}

// An empty path, a file that cannot be opened and an empty file all give an empty vector, so
// callers need one test for a missing sample.
std::vector<BYTE> ReadFile(const std::string& path)
{
    std::vector<BYTE> bytes;
    if (path.empty())
        return bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    BYTE buf[65536];
    size_t n;
    // The last block is usually short, so n bytes are appended rather than the whole buffer.
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    return bytes;
}

std::string SampleMapPath()
{
#ifdef ZO_SAMPLE_MAP
    // The path is fixed when the tests are built; without the macro it is empty, which ReadFile
    // accepts.
    return ZO_SAMPLE_MAP;
#else
    return std::string();
#endif
}

bool IsSound(const CMapwrightDoc& d)
{
    // The view borrows the document's arrays without copying them and serves for this one check.
    ZoDulMap::GeometryView g;
    g.EndPoint = d.m_endpoints;
    g.EndPointCount = d.m_endpointCount;
    g.ViaPoint = d.m_viaPoints;
    g.ViaPointCount = d.m_viaPointCount;
    g.Segment = d.m_segments;
    g.SegmentCount = d.m_segmentCount;
    g.PolygonBuffer = d.m_borderList;
    g.PolygonBufferCount = d.m_borderListCount;
    g.Polygon = d.m_polygons;
    g.PolygonCount = d.m_polygonCount;
    return g.IsSound(d.m_kuniCount);
}

namespace {

bool SameBmp(const ZoBmp::CControlBmp& a, const ZoBmp::CControlBmp& b)
{
    // Equal width and depth come first, since the byte comparison below uses the size of a for
    // both buffers. Having a buffer on one side alone counts as a difference.
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() ||
        a.GetBitCount() != b.GetBitCount() || !!a.GetBufferPtr() != !!b.GetBufferPtr())
        return false;
    // Two bitmaps without pixels are equal, and there is nothing to compare.
    if (!a.GetBufferPtr())
        return true;
    return std::memcmp(a.GetBufferPtr(), b.GetBufferPtr(),
                       static_cast<size_t>(a.GetWidthBytes()) * a.GetHeight()) == 0;
}

// Keeps the first difference found and ignores later ones, so the text names the earliest cause,
// such as "image 2". The condition passed to Check is worked out before the call, so code that
// indexes by a count must test ok first.
struct Diff {
    std::ostringstream out;
    bool ok = true;
    void Check(bool same, const char* what, int i = -1)
    {
        if (!same && ok) {
            ok = false;
            out << what;
            if (i >= 0)
                out << " " << i;
        }
    }
};

// The tables of either side, as views.
struct Tables {
    int images;
    const ZoBmp::CControlBmp* image;
    const CString* imageId;
    const Zo3dMap::CCtrlElvMap* elv;
    int sets, selected;
    const tagTEXTURE_SET* set;
    int ends, vias, segs, list, polys;
    const POINT* end;
    const POINT* via;
    const tagSEGMENT* seg;
    const int* lst;
    const tagPOLYGON* poly;
    const COLORREF* palette;
    COLORREF sea;
    int labels;
    const POINT* labelPos;
    const CString* labelText;
    const WORD* labelStyle;
    int regions, kunis;
    const tagREGION* region;
    const tagKUNI* kuni;
};

// The initializer goes by position, so its order must match the fields of Tables. Many neighbours
// are plain ints, and swapping two of them would still compile.
Tables Of(const CMapwrightDoc& d)
{
    return Tables{d.m_extImageCount, d.m_extImages, d.m_extImageIds, &d.m_elvMap,
                  d.m_textureSetCount, d.m_selectedTextureSet, d.m_textureSets,
                  d.m_endpointCount, d.m_viaPointCount, d.m_segmentCount, d.m_borderListCount,
                  d.m_polygonCount, d.m_endpoints, d.m_viaPoints, d.m_segments, d.m_borderList,
                  d.m_polygons, d.m_palette, d.m_seaColor, d.m_labelCount, d.m_labelPos,
                  d.m_labelText, d.m_labelStyle, d.m_regionCount, d.m_kuniCount, d.m_regions,
                  d.m_kuni};
}

// Gives the map class the same layout as the document. The names differ in places:
// m_DefaultTextureSet fills selected and m_LakeColor fills sea.
Tables Of(const ZoDulMap::CCtrlDulMap& m)
{
    return Tables{m.m_ImageCount, m.m_Image, m.m_ImageId, &m.m_ElvMap, m.m_TextureSetCount,
                  m.m_DefaultTextureSet, m.m_TextureSet, m.m_EndPointCount, m.m_ViaPointCount,
                  m.m_SegmentCount, m.m_PolygonBufferCount, m.m_PolygonCount, m.m_pEndPoint,
                  m.m_pViaPoint, m.m_pSegment, m.m_pPolygonBuffer, m.m_pPolygon, m.m_Palette,
                  m.m_LakeColor, m.m_LabelCount, m.m_LabelPos, m.m_LabelText, m.m_LabelStyle,
                  m.m_RegionCount, m.m_KuniCount, m.m_pRegion, m.m_pKuni};
}

bool Compare(const Tables& a, const Tables& b, std::string* why)
{
    Diff d;
    d.Check(a.images == b.images, "image count");
    // Testing ok in the loop condition stops it after a difference in the counts, before an index
    // could pass the end of the shorter table.
    for (int i = 0; d.ok && i < a.images; ++i) {
        d.Check(a.imageId[i] == b.imageId[i], "image id", i);
        d.Check(SameBmp(a.image[i], b.image[i]), "image", i);
    }
    const Zo3dMap::CCtrlElvMap &ea = *a.elv, &eb = *b.elv;
    d.Check(ea.m_Width == eb.m_Width && ea.m_Height == eb.m_Height, "grid size");
    // Heights take two bytes, hence the factor 2 on stride times rows.
    if (d.ok && ea.m_Elevation && eb.m_Elevation)
        d.Check(std::memcmp(ea.m_Elevation, eb.m_Elevation,
                            static_cast<size_t>(ea.m_Stride) * ea.m_Rows * 2) == 0,
                "grid");
    d.Check(a.sets == b.sets && a.selected == b.selected, "texture set count");
    for (int i = 0; d.ok && i < a.sets; ++i) {
        d.Check(a.set[i].Flags == b.set[i].Flags && a.set[i].Name == b.set[i].Name, "texture set", i);
        // The seasons the set uses: the file holds no others.
        const int seasons = (a.set[i].Flags & 1) ? 4 : 1;
        for (int k = 0; k < 3; ++k)
            for (int s = 0; s < seasons; ++s) {
                d.Check(SameBmp(a.set[i].Image[k][s], b.set[i].Image[k][s]), "texture image", i);
                d.Check(a.set[i].Value[k][s] == b.set[i].Value[k][s], "texture value", i);
            }
    }
    d.Check(a.ends == b.ends && a.vias == b.vias && a.segs == b.segs && a.list == b.list &&
                a.polys == b.polys,
            "geometry counts");
    if (d.ok) {
        // The counts are known to be equal here, so the size of a serves for both sides. A count
        // of 0 skips memcmp, whose pointers must be valid even for a length of 0.
        d.Check(a.ends == 0 || std::memcmp(a.end, b.end, a.ends * sizeof(POINT)) == 0, "endpoints");
        d.Check(a.vias == 0 || std::memcmp(a.via, b.via, a.vias * sizeof(POINT)) == 0, "via points");
        d.Check(a.segs == 0 || std::memcmp(a.seg, b.seg, a.segs * sizeof(tagSEGMENT)) == 0, "segments");
        d.Check(a.list == 0 || std::memcmp(a.lst, b.lst, a.list * sizeof(int)) == 0, "border list");
        d.Check(a.polys == 0 || std::memcmp(a.poly, b.poly, a.polys * sizeof(tagPOLYGON)) == 0, "polygons");
    }
    // The palette has a fixed 32 entries and needs no count check.
    d.Check(std::memcmp(a.palette, b.palette, 32 * sizeof(COLORREF)) == 0 && a.sea == b.sea, "palette");
    d.Check(a.labels == b.labels, "label count");
    for (int i = 0; d.ok && i < a.labels; ++i)
        d.Check(a.labelPos[i].x == b.labelPos[i].x && a.labelPos[i].y == b.labelPos[i].y &&
                    a.labelText[i] == b.labelText[i] && a.labelStyle[i] == b.labelStyle[i],
                "label", i);
    d.Check(a.regions == b.regions && a.kunis == b.kunis, "region or province count");
    if (d.ok) {
        // This compares whole records, so leftover bytes behind a text's end would count as a
        // difference.
        d.Check(a.regions == 0 || std::memcmp(a.region, b.region, a.regions * sizeof(tagREGION)) == 0, "regions");
        d.Check(a.kunis == 0 || std::memcmp(a.kuni, b.kuni, a.kunis * sizeof(tagKUNI)) == 0, "provinces");
    }
    // The caller may pass null when the reason is of no interest; for equal tables the text is
    // empty.
    if (why)
        *why = d.out.str();
    return d.ok;
}

}  // namespace

bool TablesEqual(const CMapwrightDoc& a, const CMapwrightDoc& b, std::string* why)
{
    return Compare(Of(a), Of(b), why);
}

// Compares an editor document with a map held by the other class, which shows whether both hold
// the same data.
bool TablesEqual(const CMapwrightDoc& a, const ZoDulMap::CCtrlDulMap& m, std::string* why)
{
    return Compare(Of(a), Of(m), why);
}

// Copies the texts of the recorded message boxes in their recorded order, so a test can compare
// them as plain strings.
std::vector<std::string> Messages()
{
    std::vector<std::string> texts;
    for (const auto& e : ZoMsgBoxRecorder::Entries())
        texts.push_back(e.text);
    return texts;
}

std::vector<BYTE> Pixels(const CMapwrightDoc& d)
{
    const ZoBmp::CControlBmp* b = d.m_elvMap.m_pTargetBmp;
    // Without a target bitmap or its pixels the result is empty.
    if (!b || !b->GetBufferPtr())
        return {};
    // The copy covers full rows of GetWidthBytes, including any padding, so two results are
    // comparable when their bitmaps share size and depth.
    return std::vector<BYTE>(b->GetBufferPtr(),
                             b->GetBufferPtr() + static_cast<size_t>(b->GetWidthBytes()) * b->GetHeight());
}

}  // namespace MapFixture
