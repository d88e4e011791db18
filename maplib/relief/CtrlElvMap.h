// Zo3dMap::CCtrlElvMap: one relief map.
//
// A grid of signed 16-bit heights (0 sea, positive land), up to 100 texture
// sets of one or four seasons, the bitmap the relief is rendered into, a
// resampled copy of the window on display, an optional overlay picture and
// what the relief-map files need (a kept JPEG stream and the save type).
//
// The programs read and write the data members directly, so every member is
// public and their order is part of the library's interface.
//
// Memory: the height grid (m_Elevation), the resampled grid (m_Stretched) and
// the buffer returned by the ten-argument StretchElevationData are allocated
// with new short[] and freed with delete[]; a caller that takes a buffer over
// (undo copies, a pen area) frees it the same way. The overlay buffers are
// new DWORD[], the JPEG stream new BYTE[].
//
// The grid holds m_Stride = m_Width + 1 samples a row and m_Rows = m_Height + 1
// rows: the extra column repeats each row's last sample and the extra row the
// last row, so that interpolation at the right and bottom edges has a
// neighbour (FillGapOfElevationData).
#pragma once

#include "Afx.h"
#include "ControlBmp.h"
#include "CtrlDib.h"

namespace Zo3dMap {

// The caller's description of one texture set, which AddTexture copies from.
struct tagTEXTURE_SET {
    DWORD Flags = 0;                 // bit 0: four seasons
    ZoBmp::CControlBmp Image[3][4];  // kind x season: 0 low land, 1 high land, 2 sea
    DWORD Value[3][4] = {};          // kind x season: 0 blend height, 1 summit line at
                                     // the top row, 2 summit line at the bottom edge
    CString Name;
};

// One set and season prepared for rendering. All rows top row first.
struct tagTEXTURE_TILE {
    int Width = 0;
    int Height = 0;
    int StrideBytes = 0;             // Width x 4
    int ImageBytes = 0;              // StrideBytes x Height
    // 3 x ImageBytes: first 2 x ImageBytes land, 8 bytes a pixel (blue low,
    // blue high, green low, green high, red low, red high, 0, 0); then the sea,
    // 4 bytes a pixel (blue, green, red, 0). Null for a season not prepared.
    BYTE* pLand = nullptr;
    BYTE* pSea = nullptr;            // pLand + 2 x ImageBytes
    int BlendHeight = 1;
    int SummitTop = 1;
    int SummitBottom = 1;
};

// One horizontal span of display pixels, XTo inclusive.
struct tagHorzLine {
    short Y;
    short XFrom;
    short XTo;
};

class CCtrlElvMap {
public:
    CCtrlElvMap();
    virtual ~CCtrlElvMap();
    CCtrlElvMap(const CCtrlElvMap&) = delete;
    CCtrlElvMap& operator=(const CCtrlElvMap&) = delete;

    // --- The members, in this order. ---------------------------------------
    CCtrlDib m_Dib;
    tagTEXTURE_TILE m_Texture[100][4];
    bool m_FourSeasons[100];
    int m_TextureCount;
    int m_SelectedTexture;
    int m_Season;
    short* m_Elevation;
    int m_Width;
    int m_Height;
    int m_Stride;                    // m_Width + 1
    int m_Rows;                      // m_Height + 1
    int m_StrideBytes;               // m_Stride x 2
    short* m_Stretched;
    int m_StretchX;
    int m_StretchY;
    int m_StretchW;
    int m_StretchH;
    int m_DispWidth;
    int m_DispHeight;
    int m_StretchedWidth;
    int m_StretchedHeight;
    int m_StretchedStrideBytes;
    double m_Scale;                  // m_DispWidth / m_StretchW
    int m_Reserved;
    ZoBmp::CControlBmp m_InternalBmp;
    ZoBmp::CControlBmp* m_pTargetBmp;
    int m_OverlapArg1;
    int m_OverlapArg2;
    DWORD* m_pOverlap;               // 32 bits a pixel, top row first
    int m_OverlapWidth;
    int m_OverlapHeight;
    int m_OverlapStrideBytes;
    DWORD* m_pStretchedOverlap;
    int m_StretchedOverlapWidth;
    int m_StretchedOverlapHeight;
    int m_StretchedOverlapStrideBytes;
    int m_ReliefLevel;
    BYTE* m_pJpegData;
    int m_JpegSize;
    WORD m_JpegMaxLevel;
    int m_SaveType;                  // 1: store the kept JPEG stream

    // --- Texture sets. -----------------------------------------------------
    void RemoveAllTexture();
    int AddTexture(tagTEXTURE_SET* set);         // new index, or -1 when 100 are held
    int LoadDefaultTexture();
    void SelectTexture(int set) { m_SelectedTexture = set; }
    void SetSeason(int season) { m_Season = season; }
    void SetReliefLevel(int level) { m_ReliefLevel = level; }
    void SetSaveType(int type) { m_SaveType = type; }

    // --- Render target. ----------------------------------------------------
    void SetExternalBmp(ZoBmp::CControlBmp* bmp) { m_pTargetBmp = bmp; }
    void SetInternalBmp() { m_pTargetBmp = &m_InternalBmp; }
    HBITMAP GetHbmp() const { return m_InternalBmp.GetHbmp(); }

    // --- The grid. ---------------------------------------------------------
    void CreateNewMap(int width, int height);
    void SetElevationData(int width, int height, short* samples);
    void ClearElevationData();
    void ChangeCanvasSize(int width, int height);
    void ClipArea(int x, int y, int w, int h);
    void CopyElevationDataToNewBuffer();
    void FillGapOfElevationData();
    void ElevationDataModified();
    void EraseLandTopography();
    void DeleteCompressedData();
    void SetOverlapBitmap(HBITMAP bitmap, int arg1, int arg2);

    // --- Elevation block and relief-map files. -----------------------------
    // Loading: a block of an unknown type, with sizes out of range or with a
    // grid too large to allocate shows "標高データファイル(.elv)の内容が異常です"
    // and throws CArchiveException(badSchema); a block cut short throws
    // endOfFile. Either way the map is left as it was.
    void Serialize(CArchive& ar);
    bool Save3djFile(CArchive& ar, int quality);
    bool LoadElevationFile(CString& path);

    // --- Resampling and rendering. -----------------------------------------
    void StretchElevationData(int x, int y, int w, int h, int dw, int dh);
    short* StretchElevationData(int x, int y, int w, int h, int dw, int dh, int sw, int sh,
                                int vw, int vh);
    void FillSeaColorOnBitmapBuffer();
    void DrawAllMapOnBitmapBuffer(bool relief, bool texture, COLORREF colour, bool dim);
    void DrawPolygonOnBitmapBuffer(tagHorzLine* spans, int count, int mode, bool relief,
                                   bool texture, COLORREF colour, bool fillSea);
    void OverlapPictureOnBitmapBuffer();
    void OverlapPictureOnBitmapBuffer(int x, int y, int w, int h);

    // --- Polygons and lines in display pixels. -----------------------------
    int CalcPolygon(POINT* points, int count, tagHorzLine* spans, int max);
    void DrawPolygonOnBitmapBuffer(POINT* points, int count, int mode, bool relief, bool texture,
                                   COLORREF colour, bool fillSea);
    void DrawLineOnBitmapBuffer(POINT p1, POINT p2, COLORREF colour);
    bool PtInPolygon(POINT point, POINT* points, int count);

    // --- Transforms of the whole grid (the last bool frees the old buffer). -
    void TransSector(double angle, double inner, bool freeOld);
    void TransBarrel(double a, double b, double c, bool freeOld);
    void TransSize(int width, int height, bool freeOld);
    void TransSink(int amount, int x, int y, int w, int h, bool keepLand, bool freeOld);
    void TransRotate(int degrees, bool freeOld);
    // The size TransSector and TransRotate give a width x height grid, stated
    // before the work (unbounded: a result above 32766 on a side is not
    // made, the grid then stays as it is).
    static void TransSectorSize(int width, int height, double angle, double inner, double& newW,
                                double& newH);
    static void TransRotateSize(int width, int height, int degrees, double& newW, double& newH);

protected:
    // Reads the payload of a type-3 block (after its six header bytes) for a
    // grid of the current m_Width x m_Height and keeps its JPEG stream.
    void ReadJpeg(CArchive& ar);

private:
    struct ElevationBlock;
    void ReadJpeg(CArchive& ar, ElevationBlock& block);
    void AdoptBlock(ElevationBlock& block);
    void DropStretched();
    void ReplaceGrid(short* grid, int width, int height, bool freeOld);
    const tagTEXTURE_TILE* CurrentTile(int set) const;
};

}  // namespace Zo3dMap
