/*
 * Joins a grid of equally sized elevation tiles, two bytes per sample, into one mosaic and samples
 * it down. ExamineTiles has to run first, since it puts the tile size into the Layout that
 * everything later computes with. BuildPreview makes a small picture of the whole, AreaFromPreview
 * turns a selection on it into mosaic cells, and ReadArea samples those cells. Both readers walk
 * the tiles through ForEachTile and pick single cells at multiples of the step, counted from the
 * mosaic's corner, without averaging. Failures are shown in a message box here, so a caller only
 * has to stop.
 */
#include "Gtopo30Import.h"


#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace Gtopo30 {
namespace {

const char kCannotOpen[] = "ファイルを開けません";
const char kUnknownSize[] = "マップサイズを特定できませんでした";
const char kSizeMismatch[] = "マップサイズが一致していません";
const char kTooMuchData[] =
    "データ容量が大きくなりすぎます。\n選択エリアを小さくするか、縮小率を上げてください";

// At most 64 MiB of a header is loaded, whatever the length of the file.
constexpr long long kHeaderLimit = 64LL << 20;

// Samples are stored high byte first. Negative values become 0, such as the bytes D8 F1, which are
// -9999, the sea marker of GTOPO30; a true height of 0 becomes 1, so 0 in the output never means
// land at sea level.
short Convert(const BYTE* p)
{
    const short v = static_cast<short>((p[0] << 8) | p[1]);
    if (v == 0)
        return 1;
    return v < 0 ? 0 : v;
}

// Rounds up for a >= 0 and b > 0: CeilDiv(7, 4) = 10 / 4 = 2.
long long CeilDiv(long long a, long long b) { return (a + b - 1) / b; }

// The smallest multiple of q at or above v (v >= 0).
long long MultipleAtOrAbove(long long v, long long q) { return CeilDiv(v, q) * q; }

// Opens every tile, rows outer and columns inner, and hands it to each with
// its first global row and column; stops at a tile that cannot be opened
// (message) or when each returns false.
template <class F>
bool ForEachTile(ITileSource& source, const Layout& layout, F each)
{
    for (int r = 0; r < layout.rows; ++r) {
        for (int c = 0; c < layout.columns; ++c) {
            if (!source.OpenTile(TileElement(c, r))) {
                AfxMessageBox(kCannotOpen);
                return false;
            }
            // The products are formed in 64 bits, and each tile's place follows from its indices
            // alone, which is why all tiles must have the same size.
            if (!each(static_cast<long long>(r) * layout.th, static_cast<long long>(c) * layout.tw))
                return false;
        }
    }
    return true;
}

// Row localRow of the tile opened last (message when it cannot be read).
bool ReadTileRow(ITileSource& source, const Layout& layout, long long localRow,
                 std::vector<BYTE>& row)
{
    // The offset counts two bytes per sample; row must already hold exactly one tile row, because
    // its size is the number of bytes read.
    if (source.ReadTile(localRow * layout.tw * 2, row.data(), row.size()))
        return true;
    AfxMessageBox(kCannotOpen);
    return false;
}

// Skips blanks, takes an optional sign and then digits up to the first other character, so "
// 6000.5" gives 6000 and a line without digits gives 0.
long long LineValue(const std::string& line, size_t from)
{
    size_t i = from;
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
        ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '-' || line[i] == '+')) {
        negative = line[i] == '-';
        ++i;
    }
    long long v = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
        // The cap of 2^40 keeps the next multiplication by 10 within range, however many digits
        // follow.
        v = std::min<long long>(v * 10 + (line[i] - '0'), 1LL << 40);
        ++i;
    }
    return negative ? -v : v;
}

}  // namespace

// --- Tile sources. -----------------------------------------------------------------------

CString CFileTileSource::HeaderPath(const CString& tilePath)
{
    // Replaces the last three characters, so "A.DEM" becomes "A.HDR"; the dot is taken over from
    // the tile's path.
    const int n = tilePath.GetLength();
    return tilePath.Left(n >= 3 ? n - 3 : 0) + "HDR";
}

bool CFileTileSource::ReadHeader(int tile, std::string& text)
{
    CFile file;
    if (tile < 0 || tile >= static_cast<int>(m_paths.size()) ||
        !file.Open(HeaderPath(m_paths[tile]), CFile::modeRead | CFile::typeBinary))
        return false;
    const ULONGLONG size = std::min<ULONGLONG>(file.GetLength(), kHeaderLimit);
    text.assign(static_cast<size_t>(size), '\0');
    // Trims the text to the bytes that were really read, should the file yield fewer than its
    // length.
    text.resize(file.Read(text.data(), static_cast<UINT>(size)));
    return true;
}

// Uses a file object of its own, so asking for a size does not disturb the tile opened for
// reading; -1 means the tile cannot be opened.
long long CFileTileSource::TileSize(int tile)
{
    CFile file;
    if (tile < 0 || tile >= static_cast<int>(m_paths.size()) ||
        !file.Open(m_paths[tile], CFile::modeRead | CFile::typeBinary))
        return -1;
    return static_cast<long long>(file.GetLength());
}

bool CFileTileSource::OpenTile(int tile)
{
    // The previous tile is closed first, so one tile at a time is open and ReadTile refers to the
    // latest.
    m_file.Close();
    return tile >= 0 && tile < static_cast<int>(m_paths.size()) &&
           m_file.Open(m_paths[tile], CFile::modeRead | CFile::typeBinary);
}

bool CFileTileSource::ReadTile(long long offset, void* buf, size_t n)
{
    if (m_file.Seek(offset, CFile::begin) != offset)
        return false;
    // A short read counts as a failure, so a row is never half filled without notice.
    return m_file.Read(buf, static_cast<UINT>(n)) == n;
}

bool CMemoryTileSource::ReadHeader(int tile, std::string& text)
{
    if (!tiles[tile].hasHeader)
        return false;
    text = tiles[tile].header;
    return true;
}

long long CMemoryTileSource::TileSize(int tile)
{
    return tiles[tile].present ? static_cast<long long>(tiles[tile].bytes.size()) : -1;
}

bool CMemoryTileSource::OpenTile(int tile)
{
    // A failed open clears the pointer, so later reads fail instead of returning data of the tile
    // before.
    m_open = tiles[tile].present ? &tiles[tile] : nullptr;
    return m_open != nullptr;
}

bool CMemoryTileSource::ReadTile(long long offset, void* buf, size_t n)
{
    // The offset is checked against the size before the subtraction, which would otherwise wrap
    // around in unsigned arithmetic.
    if (!m_open || offset < 0 || static_cast<unsigned long long>(offset) > m_open->bytes.size() ||
        m_open->bytes.size() - static_cast<size_t>(offset) < n)
        return false;
    std::memcpy(buf, m_open->bytes.data() + offset, n);
    return true;
}

// --- Layout. ---------------------------------------------------------------------------------

CRect TileButtonRect(int c, int r, int columns, int rows, int cx, int cy)
{
    // Centres the grid of 40-pixel buttons on (cx, cy): two columns around cx = 100 start at 60
    // and 100.
    const int left = cx + 40 * c - 40 * columns / 2;
    const int top = cy + 40 * r - 40 * rows / 2;
    return CRect(left, top, left + 40, top + 40);
}

bool CheckTileCounts(int columns, int rows)
{
    if (columns <= 0 || rows <= 0) {
        AfxMessageBox("1以上を指定してください");
        return false;
    }
    if (columns > kMaxTiles || rows > kMaxTiles) {
        AfxMessageBox("10以下を指定してください");
        return false;
    }
    return true;
}

// Sets only the values it finds, so the caller must preset both and can tell a missing one. Keys
// match in any letter case, a repeated key takes its last value, and lines may end in LF or CR LF.
void ParseHeader(const std::string& text, long long& width, long long& height)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        start = end + 1;
        if (line.size() < 5)
            continue;
        std::string key = line.substr(0, 5);
        for (char& ch : key)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (key == "NROWS")
            height = LineValue(line, 5);
        else if (key == "NCOLS")
            width = LineValue(line, 5);
    }
}

// Fallback for tiles without a usable header: 4800 x 6000 and 7200 x 3600 samples of two bytes
// give exactly these file sizes. Other sizes leave both values unchanged.
bool SizeFromFileSize(long long bytes, long long& width, long long& height)
{
    if (bytes == 57600000LL) {
        width = 4800;
        height = 6000;
        return true;
    }
    if (bytes == 51840000LL) {
        width = 7200;
        height = 3600;
        return true;
    }
    return false;
}

bool ExamineTiles(ITileSource& source, Layout& layout)
{
    layout.tw = layout.th = 0;
    for (int r = 0; r < layout.rows; ++r) {
        for (int c = 0; c < layout.columns; ++c) {
            const int tile = TileElement(c, r);
            long long w = 0, h = 0;
            std::string text;
            if (source.ReadHeader(tile, text))
                ParseHeader(text, w, h);
            // Negative or oversized header values are refused before they enter the size product
            // or the conversion to int below.
            if (w < 0 || h < 0 || w > kMaxTileSide || h > kMaxTileSide) {
                AfxMessageBox(kUnknownSize);
                return false;
            }
            const long long size = source.TileSize(tile);
            if (size < 0) {
                AfxMessageBox(kCannotOpen);
                return false;
            }
            // One missing value is enough to distrust the header; both are then replaced from the
            // file size if it is known.
            if (w == 0 || h == 0)
                SizeFromFileSize(size, w, h);
            if (w == 0 || h == 0) {
                AfxMessageBox(kUnknownSize);
                return false;
            }
            // The first tile sets the size for the mosaic and every other tile has to match it.
            if (r == 0 && c == 0) {
                layout.tw = static_cast<int>(w);
                layout.th = static_cast<int>(h);
            } else if (w != layout.tw || h != layout.th) {
                AfxMessageBox(kSizeMismatch);
                return false;
            }
            // Extra bytes at the end are accepted, but a file too short for its rows would fail
            // later in the middle of reading.
            if (size < 2 * w * h) {
                AfxMessageBox(kUnknownSize);
                return false;
            }
        }
    }
    return true;
}

bool BuildPreview(ITileSource& source, const Layout& layout, int frameW, int frameH,
                  Preview& preview)
{
    const long long MW = layout.MosaicWidth(), MH = layout.MosaicHeight();
    // The + 1 makes the preview fit on both axes: a 4800 x 6000 mosaic in a 400 x 500 frame gives
    // k = 13 and a preview of 370 x 462.
    const long long k = std::max(MW / std::max(frameW, 1) + 1, MH / std::max(frameH, 1) + 1);
    preview.k = static_cast<int>(k);
    preview.pw = static_cast<int>(CeilDiv(MW, k));
    preview.ph = static_cast<int>(CeilDiv(MH, k));
    preview.samples.assign(static_cast<size_t>(preview.pw) * preview.ph, 0);
    std::vector<BYTE> row(static_cast<size_t>(layout.tw) * 2);
    return ForEachTile(source, layout, [&](long long g0, long long u0) {
        // Starts at the tile's first row that is a multiple of k. With k = 13, a tile beginning at
        // row 6000 starts at 6006, its local row 6, and fills preview row 462; the sampling grid
        // thus runs on across tile borders.
        for (long long g = MultipleAtOrAbove(g0, k); g < g0 + layout.th; g += k) {
            if (!ReadTileRow(source, layout, g - g0, row))
                return false;
            short* out = preview.samples.data() + static_cast<size_t>(g / k) * preview.pw;
            for (long long u = MultipleAtOrAbove(u0, k); u < u0 + layout.tw; u += k)
                out[u / k] = Convert(row.data() + (u - u0) * 2);
        }
        return true;
    });
}

Area AreaFromPreview(const CRect& cells, int k, const Layout& layout)
{
    CRect r = cells;
    r.NormalizeRect();
    Area a;
    a.x = static_cast<long long>(r.left) * k;
    a.y = static_cast<long long>(r.top) * k;
    // Both corners belong to the selection, hence the + 1. The last cell can reach past the
    // mosaic, as 370 cells of 13 make 4810 for a width of 4800, so the size is trimmed below.
    a.w = static_cast<long long>(r.right - r.left + 1) * k;
    a.h = static_cast<long long>(r.bottom - r.top + 1) * k;
    a.w = std::min(a.w, layout.MosaicWidth() - a.x);
    a.h = std::min(a.h, layout.MosaicHeight() - a.y);
    return a;
}

// Gives at least 1. An area of 4800 x 6000 is 3.43 times the divisor, whose root 1.85 is cut to 1,
// so the answer is 2.
int SuggestRatio(const Area& area)
{
    return static_cast<int>(std::sqrt(static_cast<double>(area.w) * area.h / 8388608.0)) + 1;
}

// ow and oh are set only once the ratio is known to be positive. Sides are rounded up, so a
// remainder still gets its own output cell.
OutputCheck CheckOutput(const Area& area, int q, long long& ow, long long& oh)
{
    if (q <= 0) {
        AfxMessageBox("縮小比は１以上を指定してください");
        return OutputCheck::badRatio;
    }
    const long long qq = static_cast<long long>(q) * q;
    ow = CeilDiv(area.w, q);
    oh = CeilDiv(area.h, q);
    if (area.w * area.h / qq > kMaxSamples || ow > 32766 || oh > 32766 || ow < 1 || oh < 1) {
        AfxMessageBox(kTooMuchData);
        return OutputCheck::tooLarge;
    }
    return OutputCheck::ok;
}

bool ReadArea(ITileSource& source, const Layout& layout, const Area& area, int q,
              std::vector<short>& out, int& ow, int& oh)
{
    long long w64, h64;
    // Repeats the check so that nothing is allocated for a bad ratio or size, even if the caller
    // skipped it; the message has been shown by then.
    if (CheckOutput(area, q, w64, h64) != OutputCheck::ok)
        return false;
    ow = static_cast<int>(w64);
    oh = static_cast<int>(h64);
    out.assign(static_cast<size_t>(ow) * oh, 0);
    const long long MW = layout.MosaicWidth(), MH = layout.MosaicHeight();
    std::vector<BYTE> row(static_cast<size_t>(layout.tw) * 2);
    return ForEachTile(source, layout, [&](long long g0, long long u0) {
        // Output columns whose source column lies in this tile.
        long long e0 = -1, e1 = -1;
        // Source columns rise with E, so those inside this tile form one run, kept as e0 up to but
        // not including e1.
        for (long long E = 0; E < ow; ++E) {
            const long long u = MultipleAtOrAbove(area.x + q * E, q);
            // Rounding up to a multiple of q can pass the mosaic's edge: with MW = 10, area.x = 5
            // and q = 4, E = 1 asks for column 12. Such cells keep the 0 they were filled with.
            if (u >= u0 && u < u0 + layout.tw && u < MW) {
                if (e0 < 0)
                    e0 = E;
                e1 = E + 1;
            }
        }
        // A tile beside the area is skipped without reading; true lets the walk go on to the next
        // one.
        if (e0 < 0)
            return true;
        for (long long B = 0; B < oh; ++B) {
            // Rows are rounded just as columns are, so each output cell falls in at most one tile
            // and no tile overwrites another's.
            const long long g = MultipleAtOrAbove(area.y + q * B, q);
            if (g < g0 || g >= g0 + layout.th || g >= MH)
                continue;
            if (!ReadTileRow(source, layout, g - g0, row))
                return false;
            short* dst = out.data() + static_cast<size_t>(B) * ow;
            for (long long E = e0; E < e1; ++E) {
                const long long u = MultipleAtOrAbove(area.x + q * E, q);
                dst[E] = Convert(row.data() + (u - u0) * 2);
            }
        }
        return true;
    });
}

}  // namespace Gtopo30
