/*
 * Sets up and frees the province map's state, scales map units to display coordinates and finds
 * regions and provinces by id. The constructor starts with null arrays and zero counts, so
 * DeleteAll can run at any time, including from the destructor. Geometry and the look-ups read
 * those same arrays, so their results hold only until the arrays are next freed or replaced.
 */
#include "CtrlDulMap.h"

#include "DulMapGeometry.h"

#include <climits>
#include <cstring>

namespace ZoDulMap {

// The selection starts at -2 because -1 is already the Kuni of a polygon that belongs to no
// province.
CCtrlDulMap::CCtrlDulMap()
    : m_OldForm(false),
      m_MapRect{0, 0, 0, 0},
      m_ScaleX(1.0),
      m_ScaleY(1.0),
      m_OriginX(0),
      m_OriginY(0),
      m_Unit(128),
      m_SelectedKuni(-2),
      m_SelectedBrightType(3),
      m_OtherBrightType(2),
      m_TextureSetCount(0),
      m_DefaultTextureSet(0),
      m_ImageCount(0),
      m_EndPointCount(0),
      m_pEndPoint(nullptr),
      m_ViaPointCount(0),
      m_pViaPoint(nullptr),
      m_SegmentCount(0),
      m_pSegment(nullptr),
      m_PolygonBufferCount(0),
      m_pPolygonBuffer(nullptr),
      m_PolygonCount(0),
      m_pPolygon(nullptr),
      m_pPolygonRect(nullptr),
      m_Palette{},
      m_LakeColor(DULMAP_DEFAULT_LAKE_COLOR),
      m_LabelCount(0),
      m_LabelPos{},
      m_LabelStyle{},
      m_RegionCount(0),
      m_pRegion(nullptr),
      m_KuniCount(0),
      m_pKuni(nullptr)
{
    m_ElvMap.SetSaveType(1);
}

CCtrlDulMap::~CCtrlDulMap() { DeleteAll(); }

// Pointers and counts are reset together, so a repeated call deletes only nulls and the look-up
// loops find nothing. Images, texture sets, labels and palette stay as they are.
void CCtrlDulMap::DeleteAll()
{
    delete[] m_pEndPoint;
    delete[] m_pViaPoint;
    delete[] m_pSegment;
    delete[] m_pPolygonBuffer;
    delete[] m_pPolygon;
    delete[] m_pPolygonRect;
    delete[] m_pRegion;
    delete[] m_pKuni;
    m_pEndPoint = nullptr;
    m_pViaPoint = nullptr;
    m_pSegment = nullptr;
    m_pPolygonBuffer = nullptr;
    m_pPolygon = nullptr;
    m_pPolygonRect = nullptr;
    m_pRegion = nullptr;
    m_pKuni = nullptr;
    m_EndPointCount = m_ViaPointCount = m_SegmentCount = 0;
    m_PolygonBufferCount = m_PolygonCount = 0;
    m_RegionCount = m_KuniCount = 0;
}

// The view borrows the arrays without copying them. A null array gets count 0 whatever its member
// says.
GeometryView CCtrlDulMap::Geometry() const
{
    GeometryView g;
    g.EndPoint = m_pEndPoint;
    g.EndPointCount = m_pEndPoint ? m_EndPointCount : 0;
    g.ViaPoint = m_pViaPoint;
    g.ViaPointCount = m_pViaPoint ? m_ViaPointCount : 0;
    g.Segment = m_pSegment;
    g.SegmentCount = m_pSegment ? m_SegmentCount : 0;
    g.PolygonBuffer = m_pPolygonBuffer;
    g.PolygonBufferCount = m_pPolygonBuffer ? m_PolygonBufferCount : 0;
    g.Polygon = m_pPolygon;
    g.PolygonCount = m_pPolygon ? m_PolygonCount : 0;
    return g;
}

namespace {

// Truncation toward zero of a display coordinate, kept inside the int range
// (coordinates from a file can be anything).
int TruncToInt(double v)
{
    // Written as a negated comparison because every comparison with NaN is false; casting NaN or
    // an out-of-range double to int is undefined.
    if (!(v > -2147483648.0))       // also NaN
        return INT_MIN;
    if (v >= 2147483647.0)
        return INT_MAX;
    return static_cast<int>(v);
}

}  // namespace

POINT CCtrlDulMap::DispPoint(const POINT& p) const
{
    // A double, so the division keeps its fraction: 320 / 128 x 3.0 is 7.5, giving 7, and -320
    // gives -7.
    const double unit = m_Unit != 0 ? m_Unit : 128;
    POINT d;
    d.x = TruncToInt(p.x / unit * m_ScaleX);
    d.y = TruncToInt(p.y / unit * m_ScaleY);
    return d;
}

CPoint CCtrlDulMap::ConvertToDispPoint(POINT& p) { return CPoint(DispPoint(p)); }

// Exact, case-sensitive match; the first of duplicate ids wins.
int CCtrlDulMap::RegionIdToNo(char* id)
{
    for (int i = 0; i < m_RegionCount; ++i)
        if (std::strcmp(m_pRegion[i].Id, id) == 0)
            return i;
    return -1;
}

int CCtrlDulMap::KuniIdToNo(char* id)
{
    for (int i = 0; i < m_KuniCount; ++i)
        if (std::strcmp(m_pKuni[i].Id, id) == 0)
            return i;
    return -1;
}

void CCtrlDulMap::TextureSetup()
{
    // Without this, a repeated call would add the sets to those already there.
    m_ElvMap.RemoveAllTexture();
    for (int i = 0; i < m_TextureSetCount; ++i)
        m_ElvMap.AddTexture(&m_TextureSet[i]);
}

}  // namespace ZoDulMap
