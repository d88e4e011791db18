// The ETOPO5 relief grid (5 minutes of arc) as Debian's ferret-datasets
// packages it: a netCDF classic file with the axes ETOPO05_X (longitude east,
// degrees) and ETOPO05_Y (latitude) and the variable ROSE (metres, floats,
// latitude rows of longitude columns). Only the header and the one variable
// are read; anything else in the file is skipped.
#pragma once

#include <string>
#include <vector>

class Etopo5 {
public:
    // Reads the file; ContentError naming it and its package when it is
    // missing, not netCDF classic, or lacks the axes or ROSE.
    explicit Etopo5(const std::string& path);

    // Height in metres at a longitude and latitude (degrees), interpolated
    // between the four nearest samples.
    double Height(double lon, double lat) const;

private:
    double Sample(int col, int row) const;

    std::vector<unsigned char> m_File;
    std::vector<double> m_Lon;
    std::vector<double> m_Lat;
    size_t m_DataOffset = 0;
    int m_Cols = 0;
    int m_Rows = 0;
};
