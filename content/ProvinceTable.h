// The 68 old provinces of the sample map: the five home provinces and the
// seven circuits, each province with the prefectures whose land it takes and
// seed points (longitude, latitude) inside it. A land cell goes to the
// nearest seed among the provinces of its prefecture on its own island.
#pragma once

#include <vector>

struct ProvinceSeed {
    double lon;
    double lat;
};

struct ProvinceInfo {
    const char* id;                 // ASCII, unique
    const char* name;               // CP932 (the source's literals)
    int region;                     // index into Regions()
    std::vector<const char*> prefectures;   // "JP.KY" ...
    std::vector<ProvinceSeed> seeds;
};

struct RegionInfo {
    const char* id;
    const char* name;
};

const std::vector<RegionInfo>& Regions();
const std::vector<ProvinceInfo>& Provinces();
