/*
 * Converts between degrees and grid samples by shifting, turning and scaling; both directions use
 * the same constants, so changing one moves both together.
 */
#include "MapProjection.h"

#include <cmath>

namespace MapProjection {

namespace {

const double kPi = 3.14159265358979323846;
const double kLon0 = 136.0;
const double kLat0 = 36.0;
const double kAngle = 35.0 * kPi / 180.0;
const double kScale = 44.0;          // samples a degree of latitude
const double kCentreX = -0.29;       // the islands' middle in the turned plane
const double kCentreY = 0.21;

double LonFactor()
{
    return std::cos(kLat0 * kPi / 180.0);
}

}  // namespace

void ToGrid(double lon, double lat, double& x, double& y)
{
    const double u = (lon - kLon0) * LonFactor(), v = lat - kLat0;
    const double px = u * std::cos(kAngle) + v * std::sin(kAngle);
    // The sign of v is flipped because grid rows grow downwards while latitude grows northwards.
    const double py = u * std::sin(kAngle) - v * std::cos(kAngle);
    // For 136 east, 36 north, px is 0 and x is 320 + 0.29 * 44 = 332.76.
    x = kGridWidth / 2.0 + (px - kCentreX) * kScale;
    y = kGridHeight / 2.0 + (py - kCentreY) * kScale;
}

void ToLonLat(double x, double y, double& lon, double& lat)
{
    const double px = (x - kGridWidth / 2.0) / kScale + kCentreX;
    const double py = (y - kGridHeight / 2.0) / kScale + kCentreY;
    // The turn combined with the flip is its own inverse, so the same coefficients undo it.
    const double u = px * std::cos(kAngle) + py * std::sin(kAngle);
    const double v = px * std::sin(kAngle) - py * std::cos(kAngle);
    lon = u / LonFactor() + kLon0;
    lat = v + kLat0;
}

}  // namespace MapProjection
