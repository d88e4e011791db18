// Reading public 30-arc-second elevation tiles (GTOPO30) for the import
// wizard, apart from its window.
//
// A tile is a raw file of signed 16-bit big-endian heights, rows from the
// north-west corner, no header; the text file beside it (same name, extension
// "HDR") gives NROWS and NCOLS. Tiles are numbered as the wizard's buttons:
// tile (column c, row r) is element 10c + r. Negative heights are ocean and
// become sea (0); heights of exactly 0 become 1 (land at sea level).
//
// Every refusal shows its message through AfxMessageBox and returns false;
// sizes and file offsets are 64-bit.
#pragma once

#include "Afx.h"

#include <string>
#include <vector>

namespace Gtopo30 {

constexpr int kMaxTiles = 10;          // columns and rows
constexpr int kMaxTileSide = 43200;    // samples of a tile row or column
constexpr long long kMaxSamples = 33554432;

// Where the tiles' bytes come from.
class ITileSource {
public:
    virtual ~ITileSource() = default;
    // The text of the tile's header file; false when there is none.
    virtual bool ReadHeader(int tile, std::string& text) = 0;
    // The tile file's size in bytes; -1 when it cannot be examined.
    virtual long long TileSize(int tile) = 0;
    // Opens the tile for the reads that follow; false when it cannot.
    virtual bool OpenTile(int tile) = 0;
    // n bytes at offset of the tile opened last; false when fewer arrive.
    virtual bool ReadTile(long long offset, void* buf, size_t n) = 0;
};

// Tiles in files: paths[10c + r]; the header is the path without its last
// three characters followed by "HDR".
class CFileTileSource : public ITileSource {
public:
    explicit CFileTileSource(const std::vector<CString>& paths) : m_paths(paths) {}
    bool ReadHeader(int tile, std::string& text) override;
    long long TileSize(int tile) override;
    bool OpenTile(int tile) override;
    bool ReadTile(long long offset, void* buf, size_t n) override;
    static CString HeaderPath(const CString& tilePath);

private:
    std::vector<CString> m_paths;
    CFile m_file;
};

// Tiles in memory (tests and the fuzz target): element 10c + r.
class CMemoryTileSource : public ITileSource {
public:
    struct Tile {
        bool hasHeader = false;
        std::string header;
        bool present = true;
        std::vector<BYTE> bytes;
    };
    std::vector<Tile> tiles = std::vector<Tile>(100);

    bool ReadHeader(int tile, std::string& text) override;
    long long TileSize(int tile) override;
    bool OpenTile(int tile) override;
    bool ReadTile(long long offset, void* buf, size_t n) override;

private:
    const Tile* m_open = nullptr;
};

inline int TileElement(int c, int r) { return 10 * c + r; }
// Tile buttons: command 2000 + c + 10r belongs to tile (c, r).
inline int TileCommand(int c, int r) { return 2000 + c + 10 * r; }
inline void TileFromCommand(int command, int& c, int& r)
{
    c = (command - 2000) % 10;
    r = (command - 2000) / 10;
}
// A tile button's rectangle: 40 x 40 pixels, the block centred on (cx, cy).
CRect TileButtonRect(int c, int r, int columns, int rows, int cx, int cy);

// --- Step 0. ------------------------------------------------------------------------
// Checks the tile counts (message and false when out of 1..10).
bool CheckTileCounts(int columns, int rows);

// --- Step 1. ------------------------------------------------------------------------
// Applies the header's lines: the key is a line's first five characters in
// upper case; NROWS sets height, NCOLS width, later lines win, an unreadable
// number gives 0.
void ParseHeader(const std::string& text, long long& width, long long& height);
// The size of a headerless tile from its file size (false for other sizes).
bool SizeFromFileSize(long long bytes, long long& width, long long& height);

struct Layout {
    int columns = 1, rows = 1;
    int tw = 0, th = 0;            // samples per tile row, rows per tile
    long long MosaicWidth() const { return static_cast<long long>(tw) * columns; }
    long long MosaicHeight() const { return static_cast<long long>(th) * rows; }
};
// Finds the common tile size; false (after its message) when a tile cannot
// be examined, sizes differ or cannot be found, or a tile is too short.
bool ExamineTiles(ITileSource& source, Layout& layout);

struct Preview {
    int k = 1;                     // every k-th sample in each direction
    int pw = 0, ph = 0;
    std::vector<short> samples;    // pw x ph
};
bool BuildPreview(ITileSource& source, const Layout& layout, int frameW, int frameH,
                  Preview& preview);

// --- Steps 2 and 3. -----------------------------------------------------------------
struct Area {
    long long x = 0, y = 0, w = 0, h = 0;   // source samples
};
// The area of a rectangle of preview cells (corners in any order, inclusive).
Area AreaFromPreview(const CRect& cells, int k, const Layout& layout);
int SuggestRatio(const Area& area);

enum class OutputCheck { ok, badRatio, tooLarge };
// q of 0 or less: badRatio (message shown); more than kMaxSamples samples or a
// side above 32766: tooLarge (message shown: back to the area step).
OutputCheck CheckOutput(const Area& area, int q, long long& ow, long long& oh);

// The output grid: sample (E, B) is the source sample whose column is the
// multiple of q in [x + qE, x + q(E + 1)) and whose row likewise; samples
// whose source lies beyond the mosaic are sea.
bool ReadArea(ITileSource& source, const Layout& layout, const Area& area, int q,
              std::vector<short>& out, int& ow, int& oh);

}  // namespace Gtopo30
