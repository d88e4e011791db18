// A fuzz target that checks the fuzz driver itself: the input "alloc" asks
// for more than the driver grants and must get std::bad_alloc; the input
// "slow" takes longer than its test's per-input limit, so that run must end
// with the driver's time-limit failure.
#include "fuzz_driver.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 5 && std::memcmp(data, "alloc", 5) == 0) {
        // The allocation functions are called by name: a new-expression
        // whose memory is never used may be left out by the optimiser.
        try {
            void* p = ::operator new[](FuzzAllocationLimit() + 1);
            ::operator delete[](p);
            std::abort();   // granted: the limit does not hold
        } catch (const std::bad_alloc&) {
        }
        if (void* p = ::operator new[](FuzzAllocationLimit() + 1, std::nothrow)) {
            ::operator delete[](p);
            std::abort();
        }
    }
    if (size == 4 && std::memcmp(data, "slow", 4) == 0)
        std::this_thread::sleep_for(std::chrono::seconds(3));
    return 0;
}
