// What the fuzz driver (fuzz_driver.cpp) offers the fuzz targets.
#pragma once

#include <cstddef>

// The largest single operator new request the driver grants; larger ones
// throw std::bad_alloc.
size_t FuzzAllocationLimit();
