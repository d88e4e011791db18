// The province-map file (".vmf"): the old form (32-byte text header, border
// geometry only) and the new form ("DulMap", versions 0 to 4, everything).
//
// Reading goes into a staging copy; every count is checked against the tables
// it fills and against the bytes the file still holds before anything is
// allocated, and the geometry's indexes are checked before the map takes the
// copy over. So a refused or damaged file leaves the map as it was.
#include "CtrlDulMap.h"

#include "BuiltinPicture.h"
#include "DulMapGeometry.h"
#include "ReliefMessage.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace ZoDulMap {

using Zo3dMap::tagTEXTURE_SET;
using ZoBmp::CControlBmp;

namespace {

const char kOldSignature[] = "VALDRIMORE MAP ";     // 15 bytes
const char kOldVersionText[] = "0.03";
const int kOldHeaderSize = 32;
const int kOldVersion = 3;
const char kNewTag[] = "DulMap";
// The new form's tag is a length byte of 6 and six letters, so seven bytes are enough to tell
// either form.
const int kTagBytes = 7;
const DWORD kDefaultTextureValue = 1500;
const int kOldFormTextureSets = 6;
const char kOldFormTextureName[] = "T_INITIAL";

// Message texts shown when a file is refused.
const char kBadFileText[] = "ファイルが異常です";
const char kNewerVersionText[] =
    "対応できないデータ形式です。プログラムをバージョンアップしてください。";

// Thrown inside the reader for contents that fail a check; Serialize turns it
// (and the archive's own end-of-file) into false.
struct BadContents {};
// Thrown for a province count above the tables that the file does hold:
// bad contents too, but LoadDulMap tells it apart.
struct TooManyKuni {};

// Throwing lets a check at any depth of the reader abandon the whole file; Read catches it in one
// place.
void Need(bool ok)
{
    if (!ok)
        throw BadContents();
}

// Bytes the loading archive can still deliver.
ULONGLONG Remaining(CArchive& ar)
{
    // The file position already lies behind what the archive has buffered, so both parts are
    // added. With a length of 10000, a position of 4096 and 3000 unread bytes in the buffer, 5904
    // + 3000 = 8904 bytes are left.
    CFile* f = ar.GetFile();
    const ULONGLONG len = f->GetLength(), pos = f->GetPosition();
    return (len > pos ? len - pos : 0) + static_cast<ULONGLONG>(ar.m_lpBufMax - ar.m_lpBufCur);
}

// A count of records of at least minBytes each: within the table's capacity
// and within what the file still holds.
int ReadCount(CArchive& ar, int capacity, int minBytes)
{
    // Read as unsigned, so a count stored as a negative number shows up as a huge one and fails
    // the capacity test. The product is formed in 64 bits and cannot wrap.
    DWORD n;
    ar >> n;
    Need(n <= static_cast<DWORD>(capacity));
    Need(static_cast<ULONGLONG>(n) * static_cast<ULONGLONG>(minBytes) <= Remaining(ar));
    return static_cast<int>(n);
}

// The province count of the new form, the last block: a count above the
// tables whose records the file holds is a map with too many provinces.
int ReadKuniCount(CArchive& ar)
{
    DWORD n;
    ar >> n;
    // The size test has to come before the capacity test: a count the file cannot hold is plain
    // damage, and only one it does hold may be reported as too many provinces.
    Need(static_cast<ULONGLONG>(n) * 64u <= Remaining(ar));
    if (n > static_cast<DWORD>(DULMAP_MAX_KUNI))
        throw TooManyKuni();
    return static_cast<int>(n);
}

// CArchive::Read reports a short read by its return value, while the >> operators throw. This
// gives both the same outcome at the end of the file.
void ReadExact(CArchive& ar, void* p, UINT n)
{
    if (ar.Read(p, n) != n)
        throw CArchiveException(CArchiveException::endOfFile);
}

LONG ReadLong(CArchive& ar)
{
    LONG v;
    ar >> v;
    return v;
}

DWORD ReadDword(CArchive& ar)
{
    DWORD v;
    ar >> v;
    return v;
}

POINT ReadPoint(CArchive& ar)
{
    POINT p;
    p.x = ReadLong(ar);
    p.y = ReadLong(ar);
    return p;
}

void WritePoint(CArchive& ar, const POINT& p) { ar << static_cast<LONG>(p.x) << static_cast<LONG>(p.y); }

// Reads field by field, so the 10 bytes on disk do not depend on how the structure is padded in
// memory. WriteSegment must keep the same order and widths.
tagSEGMENT ReadSegment(CArchive& ar)
{
    short from, to, attr;
    int firstVia;
    ar >> from >> to >> firstVia >> attr;
    tagSEGMENT s;
    s.From = from;
    s.To = to;
    s.FirstVia = firstVia;
    s.Attr = attr;
    return s;
}

void WriteSegment(CArchive& ar, const tagSEGMENT& s)
{
    ar << static_cast<short>(s.From) << static_cast<short>(s.To) << static_cast<int>(s.FirstVia)
       << static_cast<short>(s.Attr);
}

tagPOLYGON ReadPolygon(CArchive& ar)
{
    tagPOLYGON p;
    ar >> p.FirstEntry >> p.Kind >> p.SubKind >> p.Kuni;
    return p;
}

void WritePolygon(CArchive& ar, const tagPOLYGON& p)
{
    ar << p.FirstEntry << p.Kind << p.SubKind << p.Kuni;
}

// A text field of a record must end inside the field.
void ReadText(CArchive& ar, char (&field)[31])
{
    // The field is 31 bytes including its zero, so a text has at most 30 characters. Without the
    // check, later use as a C string could run into the next field.
    ReadExact(ar, field, sizeof field);
    Need(std::memchr(field, 0, sizeof field) != nullptr);
}

tagREGION ReadRegion(CArchive& ar)
{
    tagREGION r;
    ReadText(ar, r.Id);
    ReadText(ar, r.Name);
    return r;
}

void WriteRegion(CArchive& ar, const tagREGION& r)
{
    ar.Write(r.Id, sizeof r.Id);
    ar.Write(r.Name, sizeof r.Name);
}

tagKUNI ReadKuni(CArchive& ar)
{
    tagKUNI k;
    ReadText(ar, k.Id);
    ReadText(ar, k.Name);
    ar >> k.Region;
    return k;
}

void WriteKuni(CArchive& ar, const tagKUNI& k)
{
    ar.Write(k.Id, sizeof k.Id);
    ar.Write(k.Name, sizeof k.Name);
    ar << k.Region;
}

// Reserves space for the full count at once, so count must already have been checked against the
// table and the file.
template <class T, class F>
void ReadArray(CArchive& ar, std::vector<T>& out, int count, F readOne)
{
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back(readOne(ar));
}

// An array of the map, written as its count followed by the records.
template <class T, class F>
void WriteArray(CArchive& ar, const T* items, int count, F writeOne)
{
    // A missing table or a negative count is stored as an empty array, so the count written always
    // matches the records that follow.
    if (!items || count < 0)
        count = 0;
    ar << static_cast<DWORD>(count);
    for (int i = 0; i < count; ++i)
        writeOne(ar, items[i]);
}

// Copy of a staged array into a new[] array of exactly its size (null when empty).
template <class T>
std::unique_ptr<T[]> ToArray(const std::vector<T>& v)
{
    // The result stays in a unique_ptr so that a later allocation that fails still frees it;
    // TakeOver releases it into the map.
    if (v.empty())
        return nullptr;
    std::unique_ptr<T[]> a(new T[v.size()]);
    std::copy(v.begin(), v.end(), a.get());
    return a;
}

// Bit 0 of Flags decides how many season slots are stored. With it clear, only slot 0 goes through
// the file.
int SeasonsOf(const tagTEXTURE_SET& set) { return (set.Flags & 1) ? 4 : 1; }

// A picture stored before version 2: a bitmap information header and its
// pixel rows, as they lie in memory.
void ReadBareBitmap(CArchive& ar, CControlBmp& bmp)
{
    // Reads the header member by member in its standard order, which the pixel rows follow
    // directly. Old files give no separate length, so the size of the pixels is worked out from
    // the header.
    BITMAPINFOHEADER h;
    ar >> h.biSize >> h.biWidth >> h.biHeight >> h.biPlanes >> h.biBitCount >> h.biCompression >>
        h.biSizeImage >> h.biXPelsPerMeter >> h.biYPelsPerMeter >> h.biClrUsed >> h.biClrImportant;
    const int bits = h.biBitCount;
    Need(bits == 8 || bits == 24 || bits == 32);
    // A negative height, which a bitmap header uses for rows stored top down, is refused here.
    Need(h.biWidth >= 1 && h.biWidth <= 32768 && h.biHeight >= 1 && h.biHeight <= 32768);
    // Rows are padded to whole groups of 32 bits: 5 pixels of 24 bits are 120 bits, (120 + 31) /
    // 32 = 4 groups, 16 bytes.
    const ULONGLONG rowBytes = (static_cast<ULONGLONG>(h.biWidth) * bits + 31) / 32 * 4;
    const ULONGLONG bytes = rowBytes * static_cast<ULONGLONG>(h.biHeight);
    // Compared with what the file holds before the bitmap is allocated.
    Need(bytes <= Remaining(ar));
    Need(bmp.CreateBitmap(h.biWidth, h.biHeight, bits, bits == 8 ? 256 : 0, nullptr));
    // All rows are read in one block straight into the bitmap's buffer, so its row length must be
    // exactly the one in the file.
    Need(static_cast<ULONGLONG>(bmp.GetWidthBytes()) == rowBytes);
    ReadExact(ar, bmp.GetBufferPtr(), static_cast<UINT>(bytes));
}

void ShowRefusal(const char* text) { Zo3dMap::ShowLibraryMessage(text); }

// The relief grid of a map with its kept JPEG stream and resampled grid: what
// reading an elevation block replaces. The buffers are new[] arrays, as the
// relief map allocates them.
struct GridState {
    short* Elevation = nullptr;
    int Width = 0, Height = 0, Stride = 0, Rows = 0, StrideBytes = 0;
    BYTE* JpegData = nullptr;
    int JpegSize = 0;
    WORD JpegMaxLevel = 0;
    short* Stretched = nullptr;
    int StretchX = 0, StretchY = 0, StretchW = 0, StretchH = 0, DispWidth = 0, DispHeight = 0;
    int StretchedWidth = 0, StretchedHeight = 0, StretchedStrideBytes = 0;
    double Scale = 0;

    GridState() = default;
    // The destructor frees three raw arrays, so a copy would free them twice.
    GridState(const GridState&) = delete;
    GridState& operator=(const GridState&) = delete;
    ~GridState()
    {
        delete[] Elevation;
        delete[] JpegData;
        delete[] Stretched;
    }

    // Exchanges the pointers together with the sizes that describe them, so nothing is copied or
    // allocated and ownership stays clear. A member added to GridState has to be added here as
    // well, or a swap would leave the two sides mixed.
    void SwapWith(Zo3dMap::CCtrlElvMap& m)
    {
        std::swap(Elevation, m.m_Elevation);
        std::swap(Width, m.m_Width);
        std::swap(Height, m.m_Height);
        std::swap(Stride, m.m_Stride);
        std::swap(Rows, m.m_Rows);
        std::swap(StrideBytes, m.m_StrideBytes);
        std::swap(JpegData, m.m_pJpegData);
        std::swap(JpegSize, m.m_JpegSize);
        std::swap(JpegMaxLevel, m.m_JpegMaxLevel);
        std::swap(Stretched, m.m_Stretched);
        std::swap(StretchX, m.m_StretchX);
        std::swap(StretchY, m.m_StretchY);
        std::swap(StretchW, m.m_StretchW);
        std::swap(StretchH, m.m_StretchH);
        std::swap(DispWidth, m.m_DispWidth);
        std::swap(DispHeight, m.m_DispHeight);
        std::swap(StretchedWidth, m.m_StretchedWidth);
        std::swap(StretchedHeight, m.m_StretchedHeight);
        std::swap(StretchedStrideBytes, m.m_StretchedStrideBytes);
        std::swap(Scale, m.m_Scale);
    }
};

// Makes a new grid with the relief map's own code without touching the map's
// grid: the map is emptied, make() fills it, and the result changes places
// with the map's old grid again, also when make() throws.
template <class F>
void MakeGrid(Zo3dMap::CCtrlElvMap& m, GridState& out, F make)
{
    // Holds the map's own grid while make() works. After the two swaps at the end, out has the new
    // grid, the map has its old one back, and old is left with what out held on entry.
    GridState old;
    old.SwapWith(m);
    try {
        make(m);
    } catch (...) {
        // The order matters: the partial result must leave the map before the old grid returns, or
        // it would end up in old.
        out.SwapWith(m);    // what make() left, freed with out
        old.SwapWith(m);
        throw;
    }
    out.SwapWith(m);
    old.SwapWith(m);
}

}  // namespace

// Everything one file holds, read before the map is touched.
struct CCtrlDulMap::Staging {
    bool OldForm = false;
    int Unit = 128;
    RECT MapRect{0, 0, 0, 0};
    // Held by pointer, so growing the vector moves pointers and not the pictures themselves.
    std::vector<std::unique_ptr<CControlBmp>> Images;
    std::vector<CString> ImageIds;
    GridState Grid;
    int DefaultTextureSet = 0;
    std::vector<std::unique_ptr<tagTEXTURE_SET>> TextureSets;
    std::vector<POINT> EndPoints;
    std::vector<POINT> ViaPoints;
    std::vector<tagSEGMENT> Segments;
    std::vector<int> PolygonBuffer;
    std::vector<tagPOLYGON> Polygons;
    COLORREF Palette[DULMAP_PALETTE_SIZE] = {};
    COLORREF LakeColor = DULMAP_DEFAULT_LAKE_COLOR;
    std::vector<POINT> LabelPos;
    std::vector<CString> LabelText;
    std::vector<WORD> LabelStyle;
    std::vector<tagREGION> Regions;
    std::vector<tagKUNI> Kuni;

    // The view points into the vectors and owns nothing; it holds only until one of them is
    // changed.
    GeometryView Geometry() const
    {
        GeometryView g;
        g.EndPoint = EndPoints.data();
        g.EndPointCount = static_cast<int>(EndPoints.size());
        g.ViaPoint = ViaPoints.data();
        g.ViaPointCount = static_cast<int>(ViaPoints.size());
        g.Segment = Segments.data();
        g.SegmentCount = static_cast<int>(Segments.size());
        g.PolygonBuffer = PolygonBuffer.data();
        g.PolygonBufferCount = static_cast<int>(PolygonBuffer.size());
        g.Polygon = Polygons.data();
        g.PolygonCount = static_cast<int>(Polygons.size());
        return g;
    }

    // The five geometry arrays, each a count followed by its records.
    void ReadGeometry(CArchive& ar)
    {
        // The count is an argument and so is read and checked before ReadArray takes the first
        // record. The five tables must stay in this order, which StoreNewForm writes too.
        ReadArray(ar, EndPoints, ReadCount(ar, DULMAP_MAX_END_POINTS, 8), ReadPoint);
        ReadArray(ar, ViaPoints, ReadCount(ar, DULMAP_MAX_VIA_POINTS, 8), ReadPoint);
        ReadArray(ar, Segments, ReadCount(ar, DULMAP_MAX_SEGMENTS, 10), ReadSegment);
        ReadArray(ar, PolygonBuffer, ReadCount(ar, DULMAP_MAX_POLYGON_BUFFER, 4), ReadLong);
        ReadArray(ar, Polygons, ReadCount(ar, DULMAP_MAX_POLYGONS, 6), ReadPolygon);
    }

    // Indexes between the tables: segments, polygon runs, provinces, regions.
    void CheckReferences() const
    {
        // The number of provinces goes in because the polygons refer to provinces by index, so the
        // provinces have to be read before this is called.
        Need(Geometry().IsSound(static_cast<int>(Kuni.size())));
        for (const tagKUNI& k : Kuni)
            Need(k.Region < static_cast<int>(Regions.size()));
    }
};

// Reads the blocks in the order StoreNewForm writes them, with branches for what older versions
// lack or lay out differently. Returns false only for a version above DULMAP_VERSION; every other
// failure leaves as an exception. With quiet set, the refusal is not shown.
bool CCtrlDulMap::ReadNewForm(CArchive& ar, Staging& st, bool quiet)
{
    short version;
    ar >> version;
    if (version > DULMAP_VERSION) {
        if (!quiet)
            ShowRefusal(kNewerVersionText);
        return false;
    }
    st.OldForm = false;
    st.Unit = 128;

    // Version 0 has no picture block at all, so not even its count may be read.
    if (version >= 1) {
        const int n = ReadCount(ar, DULMAP_MAX_IMAGES, 5);
        for (int i = 0; i < n; ++i) {
            CString id;
            ar >> id;
            // Owned from the start, so a picture that breaks off in the middle of reading is freed
            // by the exception.
            std::unique_ptr<CControlBmp> bmp(new CControlBmp);
            bmp->Serialize(ar);
            st.ImageIds.push_back(id);
            st.Images.push_back(std::move(bmp));
        }
    }

    // The relief map can only read into itself, so it reads through MakeGrid, which gives the map
    // its old grid back and leaves the new one in staging.
    MakeGrid(m_ElvMap, st.Grid, [&ar](Zo3dMap::CCtrlElvMap& m) { m.Serialize(ar); });

    const int setCount = ReadCount(ar, DULMAP_MAX_TEXTURE_SETS, 4);
    st.DefaultTextureSet = static_cast<int>(ReadDword(ar));
    for (int i = 0; i < setCount; ++i) {
        std::unique_ptr<tagTEXTURE_SET> set(new tagTEXTURE_SET);
        // Gives all season slots a defined state, because the file may fill only slot 0.
        ResetTextureSet(*set);
        // From version 2 on, flags and name come first, then for each season three pictures
        // followed by three values. Before that there is one season of bare bitmaps, then the
        // values, and the name comes last.
        if (version >= 2) {
            // Flags must be read before the loop, since SeasonsOf takes the number of seasons from
            // it.
            ar >> set->Flags >> set->Name;
            for (int s = 0; s < SeasonsOf(*set); ++s) {
                for (int k = 0; k < 3; ++k)
                    set->Image[k][s].Serialize(ar);
                for (int k = 0; k < 3; ++k)
                    ar >> set->Value[k][s];
            }
        } else {
            for (int k = 0; k < 3; ++k)
                ReadBareBitmap(ar, set->Image[k][0]);
            for (int k = 0; k < 3; ++k)
                ar >> set->Value[k][0];
            ar >> set->Name;
        }
        st.TextureSets.push_back(std::move(set));
    }

    st.ReadGeometry(ar);

    const int labels = ReadCount(ar, DULMAP_MAX_LABELS, 11);
    for (int i = 0; i < labels; ++i) {
        st.LabelPos.push_back(ReadPoint(ar));
        CString text;
        WORD style;
        ar >> text >> style;
        st.LabelText.push_back(text);
        st.LabelStyle.push_back(style);
    }
    for (COLORREF& c : st.Palette)
        c = ReadDword(ar);
    // Version 4 added the lake colour. Reading it from an older file would take the first bytes of
    // the region block.
    st.LakeColor = version >= 4 ? ReadDword(ar) : DULMAP_DEFAULT_LAKE_COLOR;
    ReadArray(ar, st.Regions, ReadCount(ar, DULMAP_MAX_REGIONS, 62), ReadRegion);
    ReadArray(ar, st.Kuni, ReadKuniCount(ar), ReadKuni);

    // Files before version 3 numbered the draw types other than textured
    // land from 1.
    if (version <= 2) {
        // Textured polygons all move to texture set 0, while for other types the Kind byte drops
        // by one, 2 becoming 1. StoreNewForm writes the current version number, so a map saved
        // again is not converted twice.
        for (tagPOLYGON& p : st.Polygons) {
            if ((p.Kind & POLY_TYPE_MASK) == POLY_TEXTURE)
                p.SubKind = 0;
            else
                p.Kind = static_cast<BYTE>(p.Kind - 1);
        }
    }
    return true;
}

// Reads the rest of an old file after Read has taken its first seven bytes. Returns false only for
// a newer version; damage is thrown. Unlike the new form, all counts stand together at the front,
// so the size of the whole file can be checked before any table is allocated.
bool CCtrlDulMap::ReadOldForm(CArchive& ar, Staging& st)
{
    BYTE rest[kOldHeaderSize - kTagBytes];
    ReadExact(ar, rest, sizeof rest);
    // rest[i] is header byte i + 7; the version text is bytes 15 to 18.
    const BYTE* v = rest + (15 - kTagBytes);
    auto digit = [](BYTE c) { return c >= '0' && c <= '9'; };
    Need(digit(v[0]) && v[1] == '.' && digit(v[2]) && digit(v[3]));
    // The text becomes a number in hundredths: "0.03" gives 3 and "1.25" would give 125.
    const int version = (v[0] - '0') * 100 + (v[2] - '0') * 10 + (v[3] - '0');
    if (version > kOldVersion) {
        // Needs no quiet test, because Read turns old files away before this point when it is
        // quiet.
        ShowRefusal(kNewerVersionText);
        return false;
    }
    st.OldForm = true;
    st.Unit = 100;

    // Earlier versions hold no palette, and the staged one then stays all zero, which is black.
    if (version >= 2)
        for (COLORREF& c : st.Palette)
            c = ReadDword(ar);
    st.LakeColor = DULMAP_DEFAULT_LAKE_COLOR;

    DWORD regions, kuni;
    ar >> regions >> kuni;
    st.MapRect.left = ReadLong(ar);
    st.MapRect.top = ReadLong(ar);
    st.MapRect.right = ReadLong(ar);
    st.MapRect.bottom = ReadLong(ar);
    DWORD counts[5];
    for (DWORD& c : counts)
        ar >> c;
    static const int kCaps[5] = {DULMAP_MAX_END_POINTS, DULMAP_MAX_VIA_POINTS,
                                 DULMAP_MAX_SEGMENTS, DULMAP_MAX_POLYGON_BUFFER,
                                 DULMAP_MAX_POLYGONS};
    Need(regions <= DULMAP_MAX_REGIONS);
    // The unsigned 64-bit factors keep the sum from wrapping even for a huge province count. Two
    // regions and ten provinces, for example, come to 124 + 640 = 764 bytes.
    ULONGLONG bytes = regions * 62ull + kuni * 64ull;
    static const int kRecordBytes[5] = {8, 8, 10, 4, 6};
    for (int i = 0; i < 5; ++i) {
        Need(counts[i] <= static_cast<DWORD>(kCaps[i]));
        bytes += counts[i] * static_cast<ULONGLONG>(kRecordBytes[i]);
    }
    Need(bytes <= Remaining(ar));
    // The sides are subtracted in 64 bits, because the difference of two 32-bit coordinates may
    // not fit in 32.
    const long long w = static_cast<long long>(st.MapRect.right) - st.MapRect.left;
    const long long h = static_cast<long long>(st.MapRect.bottom) - st.MapRect.top;
    Need(w >= 0 && w <= 32766 && h >= 0 && h <= 32766);
    // Tested only after the sizes and the extent, so that a damaged header is reported as damage
    // and not as a map with too many provinces.
    if (kuni > static_cast<DWORD>(DULMAP_MAX_KUNI))
        throw TooManyKuni();

    // The tables follow without counts of their own, so this order and the header counts alone
    // determine where each one starts.
    ReadArray(ar, st.Regions, static_cast<int>(regions), ReadRegion);
    ReadArray(ar, st.Kuni, static_cast<int>(kuni), ReadKuni);
    ReadArray(ar, st.EndPoints, static_cast<int>(counts[0]), ReadPoint);
    ReadArray(ar, st.ViaPoints, static_cast<int>(counts[1]), ReadPoint);
    ReadArray(ar, st.Segments, static_cast<int>(counts[2]), ReadSegment);
    ReadArray(ar, st.PolygonBuffer, static_cast<int>(counts[3]), ReadLong);
    ReadArray(ar, st.Polygons, static_cast<int>(counts[4]), ReadPolygon);
    // The grid below is made from the extent alone (up to 2 GB from a few
    // hundred bytes): refuse damaged geometry before making it.
    st.CheckReferences();

    // The old form stores no elevations; the grid is created from the width and height of the map
    // rectangle.
    MakeGrid(m_ElvMap, st.Grid, [w, h](Zo3dMap::CCtrlElvMap& m) {
        m.CreateNewMap(static_cast<int>(w), static_cast<int>(h));
    });

    // Loaded once, then duplicated into each of the six sets.
    CControlBmp sea;
    Need(LoadBuiltinPicture(IDB_DULMAP_SEA, sea));
    for (int i = 0; i < kOldFormTextureSets; ++i) {
        std::unique_ptr<tagTEXTURE_SET> set(new tagTEXTURE_SET);
        ResetTextureSet(*set);
        Need(LoadBuiltinPicture(OldFormLandPictureId(i), set->Image[0][0]));
        // Slots 0 and 1 receive the same land picture and slot 2 the sea. Only season 0 is filled,
        // which agrees with the cleared Flags of a reset set.
        set->Image[1][0].Duplicate(&set->Image[0][0]);
        set->Image[2][0].Duplicate(&sea);
        set->Name = kOldFormTextureName;
        st.TextureSets.push_back(std::move(set));
    }
    st.DefaultTextureSet = 0;

    // Before version 3 the polygon kind was one code: 0-5 textures, 6 lake,
    // 7 invisible, 20 and up custom colours; bit 7 of the second byte was the
    // shadow. Such polygons were always painted over sea.
    if (version < 3) {
        for (tagPOLYGON& p : st.Polygons) {
            // Both old bytes are read before they are cleared, since the new values go into the
            // same two fields. A first byte of 23 with a second of 0x80 becomes a coloured polygon
            // with palette index 3, a shadow and sea filling.
            const int k = p.Kind;
            const bool shadow = (p.SubKind & 0x80) != 0;
            p.Kind = p.SubKind = 0;
            // Codes 8 to 19 match no branch and keep the zeros set above, just as code 0 does.
            if (k <= 5)
                p.SubKind = static_cast<BYTE>(k);
            else if (k == 6)
                p.Kind = POLY_LAKE;
            else if (k == 7)
                p.Kind = POLY_INVISIBLE;
            else if (k >= 20) {
                p.Kind = POLY_COLOR;
                p.SubKind = static_cast<BYTE>(k - 20);
            }
            if (shadow)
                p.Kind |= POLY_SHADOW;
            p.Kind |= POLY_FILL_SEA;
        }
    }
    return true;
}

// Moves a fully read and checked staging copy into the map. Must not be called before
// CheckReferences has passed, because the drawing code uses these tables directly.
void CCtrlDulMap::TakeOver(Staging& st)
{
    // Everything that can fail to allocate is made before the map changes.
    std::unique_ptr<POINT[]> endPoints = ToArray(st.EndPoints);
    std::unique_ptr<POINT[]> viaPoints = ToArray(st.ViaPoints);
    std::unique_ptr<tagSEGMENT[]> segments = ToArray(st.Segments);
    std::unique_ptr<int[]> buffer = ToArray(st.PolygonBuffer);
    std::unique_ptr<tagPOLYGON[]> polygons = ToArray(st.Polygons);
    // Made here because CalcPolygonRect allocates its array only when there is none; it then has
    // just the filling left to do at the end.
    std::unique_ptr<RECT[]> rects(st.Polygons.empty() ? nullptr : new RECT[st.Polygons.size()]);
    std::unique_ptr<tagREGION[]> regions = ToArray(st.Regions);
    std::unique_ptr<tagKUNI[]> kuni = ToArray(st.Kuni);

    DeleteAll();
    m_OldForm = st.OldForm;
    m_Unit = st.Unit;
    m_MapRect = st.MapRect;

    const int images = static_cast<int>(st.Images.size());
    // Runs over the larger of the new count and the count still in m_ImageCount, so pictures left
    // from the previous map are released. With 2 new images and 5 old ones, slots 0 and 1 are
    // filled and 2 to 4 are cleared. The old count is capped at the table size so that the loop
    // stays inside the array.
    for (int i = 0; i < std::max(images, std::min(m_ImageCount, int(DULMAP_MAX_IMAGES))); ++i) {
        if (i < images) {
            m_Image[i].Duplicate(st.Images[i].get());
            m_ImageId[i] = st.ImageIds[i];
        } else {
            m_Image[i].FreeBitmap();
            m_ImageId[i] = "";
        }
    }
    m_ImageCount = images;

    // The relief grid and its kept JPEG stream change places with the staged
    // ones; the staging copy frees the old ones.
    st.Grid.SwapWith(m_ElvMap);

    const int sets = static_cast<int>(st.TextureSets.size());
    // The same scheme as for the images: slots past the new sets are reset so that no old picture
    // remains.
    for (int i = 0; i < std::max(sets, std::min(m_TextureSetCount, int(DULMAP_MAX_TEXTURE_SETS)));
         ++i) {
        if (i < sets)
            CopyTextureSet(m_TextureSet[i], *st.TextureSets[i]);
        else
            ResetTextureSet(m_TextureSet[i]);
    }
    m_TextureSetCount = sets;
    m_DefaultTextureSet = st.DefaultTextureSet;

    // Each count is set together with its pointer, and release() hands the new[] array over to the
    // map. An empty table gives a null pointer with a count of 0.
    m_EndPointCount = static_cast<int>(st.EndPoints.size());
    m_pEndPoint = endPoints.release();
    m_ViaPointCount = static_cast<int>(st.ViaPoints.size());
    m_pViaPoint = viaPoints.release();
    m_SegmentCount = static_cast<int>(st.Segments.size());
    m_pSegment = segments.release();
    m_PolygonBufferCount = static_cast<int>(st.PolygonBuffer.size());
    m_pPolygonBuffer = buffer.release();
    m_PolygonCount = static_cast<int>(st.Polygons.size());
    m_pPolygon = polygons.release();
    m_pPolygonRect = rects.release();

    std::copy(st.Palette, st.Palette + DULMAP_PALETTE_SIZE, m_Palette);
    m_LakeColor = st.LakeColor;

    const int labels = static_cast<int>(st.LabelPos.size());
    // Labels past the new count are cleared too, as for the images.
    for (int i = 0; i < std::max(labels, std::min(m_LabelCount, int(DULMAP_MAX_LABELS))); ++i) {
        if (i < labels) {
            m_LabelPos[i] = st.LabelPos[i];
            m_LabelText[i] = st.LabelText[i];
            m_LabelStyle[i] = st.LabelStyle[i];
        } else {
            m_LabelPos[i] = POINT{0, 0};
            m_LabelText[i] = "";
            m_LabelStyle[i] = 0;
        }
    }
    m_LabelCount = labels;

    m_RegionCount = static_cast<int>(st.Regions.size());
    m_pRegion = regions.release();
    m_KuniCount = static_cast<int>(st.Kuni.size());
    m_pKuni = kuni.release();

    // Has to wait until the new geometry and the rectangle array are in place, since it reads both
    // through the map's members.
    CalcPolygonRect();
}

// A map keeps the form it was loaded in, because m_OldForm chooses the writer. On loading, the
// detailed result shrinks to true or false.
bool CCtrlDulMap::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        if (m_OldForm)
            StoreOldForm(ar);
        else
            StoreNewForm(ar);
        return true;
    }

    return Load(ar) == DULMAP_LOADED;
}

// Reduces Read's outcome to the public results. A wrong tag and a newer version both count as bad
// contents; only a damaged result with the flag set becomes DULMAP_TOO_MANY_KUNI.
int CCtrlDulMap::Load(CArchive& ar)
{
    bool tooManyKuni = false;
    switch (Read(ar, false, &tooManyKuni)) {
    case DULMAP_READ_OK:
        return DULMAP_LOADED;
    case DULMAP_READ_DAMAGED:
        return tooManyKuni ? DULMAP_TOO_MANY_KUNI : DULMAP_BAD_CONTENTS;
    default:
        return DULMAP_BAD_CONTENTS;
    }
}

namespace {

// Silences the relief library's messages while it lives.
class QuietRelief {
public:
    // Installs an empty message sink and remembers the previous one. The destructor restores it on
    // every way out, exceptions included; with on false, neither of them touches the sink.
    explicit QuietRelief(bool on) : m_on(on)
    {
        if (m_on)
            m_previous = Zo3dMap::SetMessageSink([](const char*) {});
    }
    ~QuietRelief()
    {
        if (m_on)
            Zo3dMap::SetMessageSink(m_previous);
    }
    QuietRelief(const QuietRelief&) = delete;
    QuietRelief& operator=(const QuietRelief&) = delete;

private:
    bool m_on;
    Zo3dMap::MessageSink m_previous = nullptr;
};

}  // namespace

// The common reader behind Load and ReadEditorFile. It tells the form from the tag, fills a
// staging copy, checks the references and only then calls TakeOver. Exceptions from the reader end
// here and become DULMAP_READ_DAMAGED, with tooManyKuni telling that one case apart.
int CCtrlDulMap::Read(CArchive& ar, bool quiet, bool* tooManyKuni)
{
    QuietRelief silence(quiet);
    *tooManyKuni = false;
    try {
        char tag[kTagBytes];
        // A file shorter than the tag gives a smaller count and is refused as a wrong tag, not as
        // damage.
        const UINT got = ar.Read(tag, kTagBytes);
        const bool old = got == kTagBytes && std::memcmp(tag, kOldSignature, kTagBytes) == 0;
        // The tag was written as a CString, whose archive form puts the length, here 6, in one
        // byte before the letters.
        const bool neu = got == kTagBytes && tag[0] == 6 && std::memcmp(tag + 1, kNewTag, 6) == 0;
        if (!old && !neu) {
            if (!quiet)
                ShowRefusal(kBadFileText);
            return DULMAP_READ_WRONG_TAG;
        }
        // Quiet callers get only this answer for an old file; nothing beyond the tag is read.
        if (old && quiet)
            return DULMAP_READ_OLD_FORM;
        std::unique_ptr<Staging> st(new Staging);
        // Both readers return false only for a version that is too new, so no other cause has to
        // be considered here.
        if (!(old ? ReadOldForm(ar, *st) : ReadNewForm(ar, *st, quiet)))
            return DULMAP_READ_NEWER_VERSION;
        if (!old)
            st->CheckReferences();   // the old form's reader checks them itself
        TakeOver(*st);
        return DULMAP_READ_OK;
    } catch (const TooManyKuni&) {
        *tooManyKuni = true;
    } catch (const BadContents&) {
    } catch (const CArchiveException&) {
    } catch (const std::bad_alloc&) {
    }
    return DULMAP_READ_DAMAGED;
}

// Reads without showing messages and passes the detailed read code on. The separate mark for too
// many provinces is dropped, so that case is simply damaged here.
int CCtrlDulMap::ReadEditorFile(CArchive& ar)
{
    bool tooManyKuni = false;
    return Read(ar, true, &tooManyKuni);
}

// Resets all 12 picture slots, three kinds by four seasons, whatever Flags said before.
void ResetTextureSet(tagTEXTURE_SET& set)
{
    set.Flags = 0;
    set.Name = "";
    for (int k = 0; k < 3; ++k)
        for (int s = 0; s < 4; ++s) {
            set.Image[k][s].FreeBitmap();
            set.Value[k][s] = kDefaultTextureValue;
        }
}

// Copies all four seasons even when only one is in use, so no picture of the previous set survives
// in to. Copying a set onto itself does nothing.
void CopyTextureSet(tagTEXTURE_SET& to, const tagTEXTURE_SET& from)
{
    if (&to == &from)
        return;
    to.Flags = from.Flags;
    to.Name = from.Name;
    for (int k = 0; k < 3; ++k)
        for (int s = 0; s < 4; ++s) {
            to.Image[k][s].Duplicate(&from.Image[k][s]);
            to.Value[k][s] = from.Value[k][s];
        }
}

// A three-step exchange through an empty holder: t takes a's grid, trades it for b's, then gives
// that to a. It ends empty again, so its destructor frees nothing.
void SwapElevationGrid(Zo3dMap::CCtrlElvMap& a, Zo3dMap::CCtrlElvMap& b)
{
    GridState t;
    t.SwapWith(a);
    t.SwapWith(b);
    t.SwapWith(a);
}

int CCtrlDulMap::LoadDulMap(const char* path)
{
    CFile file;
    // Other programs may not write to the file meanwhile, so the length that the count checks rely
    // on stays put.
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite))
        return DULMAP_CANNOT_OPEN;
    int result;
    {
        // The inner block ends the archive's life before the file is closed, since the archive
        // works on that file object.
        CArchive ar(&file, CArchive::load, 4096);
        result = Load(ar);
        ar.Close();
    }
    file.Close();
    return result;
}

// Writes the current version in the block order ReadNewForm expects. Whatever is added here needs
// a new version number and a matching branch there, or existing files would be read out of step.
void CCtrlDulMap::StoreNewForm(CArchive& ar)
{
    // Gives a length byte of 6, the six letters and then a 16-bit version, which is what Read and
    // ReadNewForm take apart.
    ar << CString(kNewTag) << static_cast<WORD>(DULMAP_VERSION);

    // The count is held within the array before it is written, so the number in the file equals
    // the number of pictures that follow. Texture sets and labels are treated the same way.
    const int images = std::max(0, std::min(m_ImageCount, int(DULMAP_MAX_IMAGES)));
    ar << static_cast<DWORD>(images);
    for (int i = 0; i < images; ++i) {
        ar << m_ImageId[i];
        m_Image[i].Serialize(ar);
    }

    m_ElvMap.Serialize(ar);

    const int sets = std::max(0, std::min(m_TextureSetCount, int(DULMAP_MAX_TEXTURE_SETS)));
    ar << static_cast<DWORD>(sets) << static_cast<DWORD>(m_DefaultTextureSet);
    for (int i = 0; i < sets; ++i) {
        tagTEXTURE_SET& set = m_TextureSet[i];
        ar << set.Flags << set.Name;
        // Pictures and values alternate by season, and unused seasons are left out. The reader
        // derives the same number of seasons from the Flags written just before.
        for (int s = 0; s < SeasonsOf(set); ++s) {
            for (int k = 0; k < 3; ++k)
                set.Image[k][s].Serialize(ar);
            for (int k = 0; k < 3; ++k)
                ar << set.Value[k][s];
        }
    }

    WriteArray(ar, m_pEndPoint, m_EndPointCount, WritePoint);
    WriteArray(ar, m_pViaPoint, m_ViaPointCount, WritePoint);
    WriteArray(ar, m_pSegment, m_SegmentCount, WriteSegment);
    WriteArray(ar, m_pPolygonBuffer, m_PolygonBufferCount,
               [](CArchive& a, int e) { a << static_cast<LONG>(e); });
    WriteArray(ar, m_pPolygon, m_PolygonCount, WritePolygon);

    const int labels = std::max(0, std::min(m_LabelCount, int(DULMAP_MAX_LABELS)));
    ar << static_cast<DWORD>(labels);
    for (int i = 0; i < labels; ++i) {
        WritePoint(ar, m_LabelPos[i]);
        ar << m_LabelText[i] << m_LabelStyle[i];
    }
    // The palette has no count in the file, so DULMAP_PALETTE_SIZE is part of the format.
    for (COLORREF c : m_Palette)
        ar << static_cast<DWORD>(c);
    ar << static_cast<DWORD>(m_LakeColor);
    WriteArray(ar, m_pRegion, m_RegionCount, WriteRegion);
    WriteArray(ar, m_pKuni, m_KuniCount, WriteKuni);
}

// Writes version 0.03, which has no place for images, relief, texture sets, labels or the lake
// colour. When such a file is loaded again, the grid is made anew from the map rectangle and the
// lake colour is the default.
void CCtrlDulMap::StoreOldForm(CArchive& ar)
{
    // Starts zeroed, so bytes 19 to 31 behind the signature and version text are always 0.
    BYTE header[kOldHeaderSize] = {};
    std::memcpy(header, kOldSignature, 15);
    std::memcpy(header + 15, kOldVersionText, 4);
    ar.Write(header, sizeof header);
    for (COLORREF c : m_Palette)
        ar << static_cast<DWORD>(c);

    // A table that is missing or has a negative count is treated as empty, both in the header and
    // in the loops below, so the two cannot disagree.
    auto held = [](int count, const void* p) { return p && count > 0 ? count : 0; };
    const int regions = held(m_RegionCount, m_pRegion);
    const int kuni = held(m_KuniCount, m_pKuni);
    const int counts[5] = {held(m_EndPointCount, m_pEndPoint), held(m_ViaPointCount, m_pViaPoint),
                           held(m_SegmentCount, m_pSegment),
                           held(m_PolygonBufferCount, m_pPolygonBuffer),
                           held(m_PolygonCount, m_pPolygon)};
    // All counts go ahead of the records, because ReadOldForm adds up the expected size before it
    // reads any of them.
    ar << static_cast<DWORD>(regions) << static_cast<DWORD>(kuni);
    ar << static_cast<LONG>(m_MapRect.left) << static_cast<LONG>(m_MapRect.top)
       << static_cast<LONG>(m_MapRect.right) << static_cast<LONG>(m_MapRect.bottom);
    for (int c : counts)
        ar << static_cast<DWORD>(c);
    for (int i = 0; i < regions; ++i)
        WriteRegion(ar, m_pRegion[i]);
    for (int i = 0; i < kuni; ++i)
        WriteKuni(ar, m_pKuni[i]);
    for (int i = 0; i < counts[0]; ++i)
        WritePoint(ar, m_pEndPoint[i]);
    for (int i = 0; i < counts[1]; ++i)
        WritePoint(ar, m_pViaPoint[i]);
    for (int i = 0; i < counts[2]; ++i)
        WriteSegment(ar, m_pSegment[i]);
    for (int i = 0; i < counts[3]; ++i)
        ar << static_cast<LONG>(m_pPolygonBuffer[i]);
    // Kind and SubKind are written as they are; the reader translates them only for versions below
    // 3.
    for (int i = 0; i < counts[4]; ++i)
        WritePolygon(ar, m_pPolygon[i]);
}

}  // namespace ZoDulMap
