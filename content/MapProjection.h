// The sample map's projection: a frame turned 35 degrees so that the islands
// from Kyushu (left) to northern Honshu (right) fill a 640 x 400 grid.
// Longitude is scaled by the cosine of 36 degrees north around 136 east, then
// the plane is turned and scaled to 44 grid samples a degree of latitude.
// Grid coordinates grow right and down; map units are 128 to a sample.
#pragma once

namespace MapProjection {

constexpr int kGridWidth = 640;
constexpr int kGridHeight = 400;
constexpr int kUnit = 128;

// Grid position (samples, fractional) of a longitude and latitude.
void ToGrid(double lon, double lat, double& x, double& y);
// Longitude and latitude of a grid position.
void ToLonLat(double x, double y, double& lon, double& lat);

}  // namespace MapProjection
