// Replay driver for fuzz targets when libFuzzer is not linked.
//
//   fuzz_x [--iterations N] [--seconds-per-input S] seed-file-or-folder ...
//
// Feeds every seed, the empty input, and N deterministic mutations of the
// seeds (bit flips, byte overwrites, truncations, insertions, chunk copies)
// to LLVMFuzzerTestOneInput. The sanitizers report any fault; the mutation
// stream is fixed, so a failure repeats on every run.
//
// Every input must be done within S seconds (default 5): a slower one ends
// the run as a failure that names it, so that a reader which takes tens of
// seconds over a few bytes cannot pass unnoticed.
//
// The driver also replaces operator new: a single request above
// FuzzAllocationLimit() (256 MB) throws std::bad_alloc, as on a machine short
// of memory, so the readers meet allocation failure on the sizes their
// formats allow. (Under the sanitizers a failed operator new would end the
// process instead of throwing.)
#include "fuzz_driver.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <new>
#include <string>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

size_t FuzzAllocationLimit() { return size_t(256) << 20; }

namespace {

void* Allocate(size_t size) {
  if (size > FuzzAllocationLimit()) throw std::bad_alloc();
  if (size == 0) size = 1;
  for (;;) {
    if (void* p = std::malloc(size)) return p;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace {

// What runs now, for the message of the time limit (written from the signal
// handler, so kept in a fixed buffer).
char g_current[160] = "";
char g_limitText[32] = "";

void TooSlow(int) {
  static const char head[] = "fuzz driver: input took longer than ";
  ssize_t ignored = write(2, head, sizeof head - 1);
  ignored = write(2, g_limitText, std::strlen(g_limitText));
  static const char mid[] = " s: ";
  ignored = write(2, mid, sizeof mid - 1);
  ignored = write(2, g_current, std::strlen(g_current));
  ignored = write(2, "\n", 1);
  (void)ignored;
  _exit(1);
}

void StartClock(double seconds) {
  itimerval t = {};
  t.it_value.tv_sec = static_cast<time_t>(seconds);
  t.it_value.tv_usec = static_cast<suseconds_t>((seconds - static_cast<double>(t.it_value.tv_sec)) * 1e6);
  setitimer(ITIMER_REAL, &t, nullptr);
}

void StopClock() {
  itimerval t = {};
  setitimer(ITIMER_REAL, &t, nullptr);
}

struct XorShift {
  uint64_t s = 0x9E3779B97F4A7C15ull;
  uint64_t Next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return s;
  }
  size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(Next() % n); }
};

bool ReadFile(const std::string& path, std::vector<uint8_t>& out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  out.clear();
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  std::fclose(f);
  return true;
}

void Collect(const std::string& path, std::vector<std::vector<uint8_t>>& seeds,
             std::vector<std::string>& names) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    std::fprintf(stderr, "fuzz driver: cannot read seed %s\n", path.c_str());
    std::exit(2);
  }
  if (S_ISDIR(st.st_mode)) {
    DIR* d = opendir(path.c_str());
    if (!d) return;
    std::vector<std::string> entries;
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] != '.') entries.push_back(path + "/" + e->d_name);
    }
    closedir(d);
    std::sort(entries.begin(), entries.end());
    for (const auto& n : entries) Collect(n, seeds, names);
    return;
  }
  std::vector<uint8_t> data;
  if (ReadFile(path, data)) {
    seeds.push_back(std::move(data));
    names.push_back(path);
  }
}

void Mutate(std::vector<uint8_t>& d, XorShift& r) {
  int steps = 1 + static_cast<int>(r.Below(4));
  for (int i = 0; i < steps; ++i) {
    switch (r.Below(6)) {
      case 0:
        if (!d.empty()) d[r.Below(d.size())] ^= static_cast<uint8_t>(1u << r.Below(8));
        break;
      case 1:
        if (!d.empty()) {
          static const uint8_t kInteresting[] = {0x00, 0x01, 0x7F, 0x80, 0xFF, 0xFE};
          d[r.Below(d.size())] = kInteresting[r.Below(sizeof kInteresting)];
        }
        break;
      case 2:
        d.resize(r.Below(d.size() + 1));
        break;
      case 3:
        d.insert(d.begin() + static_cast<long>(r.Below(d.size() + 1)),
                 static_cast<uint8_t>(r.Next()));
        break;
      case 4:
        if (d.size() >= 4) {
          size_t at = r.Below(d.size() - 3);
          uint32_t v = static_cast<uint32_t>(r.Next());
          if (r.Below(2)) v = 0xFFFFFFFFu >> r.Below(32);
          std::memcpy(&d[at], &v, 4);
        }
        break;
      default:
        if (d.size() >= 2) {
          size_t from = r.Below(d.size());
          size_t len = 1 + r.Below(std::min<size_t>(64, d.size() - from));
          size_t to = r.Below(d.size());
          std::vector<uint8_t> chunk(d.begin() + static_cast<long>(from),
                                     d.begin() + static_cast<long>(from + len));
          d.insert(d.begin() + static_cast<long>(to), chunk.begin(), chunk.end());
        }
        break;
    }
  }
}

// Runs one input under the time limit; returns the seconds it took.
double RunOne(const uint8_t* data, size_t size, double limit, const char* what) {
  std::snprintf(g_current, sizeof g_current, "%s (%zu bytes)", what, size);
  const auto start = std::chrono::steady_clock::now();
  StartClock(limit);
  LLVMFuzzerTestOneInput(data, size);
  StopClock();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  long iterations = 1000;
  double limit = 5.0;
  std::vector<std::vector<uint8_t>> seeds;
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--iterations") == 0 && i + 1 < argc) {
      iterations = std::strtol(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--seconds-per-input") == 0 && i + 1 < argc) {
      limit = std::strtod(argv[++i], nullptr);
      if (!(limit > 0.0 && limit < 86400.0)) {
        std::fprintf(stderr, "fuzz driver: bad --seconds-per-input %s\n", argv[i]);
        return 2;
      }
    } else {
      Collect(argv[i], seeds, names);
    }
  }
  std::snprintf(g_limitText, sizeof g_limitText, "%g", limit);
  std::signal(SIGALRM, TooSlow);
  double slowest = RunOne(nullptr, 0, limit, "the empty input");
  for (size_t i = 0; i < seeds.size(); ++i) {
    const std::string what = "seed " + names[i];
    slowest = std::max(slowest, RunOne(seeds[i].data(), seeds[i].size(), limit, what.c_str()));
  }
  if (seeds.empty()) seeds.emplace_back(16, 0);
  XorShift r;
  for (long i = 0; i < iterations; ++i) {
    std::vector<uint8_t> d = seeds[r.Below(seeds.size())];
    Mutate(d, r);
    const std::string what = "mutation " + std::to_string(i);
    slowest = std::max(slowest, RunOne(d.data(), d.size(), limit, what.c_str()));
  }
  std::printf("fuzz driver: %zu seeds, %ld mutations, no fault; slowest input %.3f s\n", seeds.size(),
              iterations, slowest);
  return 0;
}
