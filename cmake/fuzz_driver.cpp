// Replay driver for fuzz targets when libFuzzer is not linked.
//
//   fuzz_x [--iterations N] seed-file-or-folder ...
//
// Feeds every seed, the empty input, and N deterministic mutations of the
// seeds (bit flips, byte overwrites, truncations, insertions, chunk copies)
// to LLVMFuzzerTestOneInput. The sanitizers report any fault; the mutation
// stream is fixed, so a failure repeats on every run.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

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

void Collect(const std::string& path, std::vector<std::vector<uint8_t>>& seeds) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    std::fprintf(stderr, "fuzz driver: cannot read seed %s\n", path.c_str());
    std::exit(2);
  }
  if (S_ISDIR(st.st_mode)) {
    DIR* d = opendir(path.c_str());
    if (!d) return;
    std::vector<std::string> names;
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] != '.') names.push_back(path + "/" + e->d_name);
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    for (const auto& n : names) Collect(n, seeds);
    return;
  }
  std::vector<uint8_t> data;
  if (ReadFile(path, data)) seeds.push_back(std::move(data));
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

}  // namespace

int main(int argc, char** argv) {
  long iterations = 1000;
  std::vector<std::vector<uint8_t>> seeds;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--iterations") == 0 && i + 1 < argc) {
      iterations = std::strtol(argv[++i], nullptr, 10);
    } else {
      Collect(argv[i], seeds);
    }
  }
  LLVMFuzzerTestOneInput(nullptr, 0);
  for (const auto& s : seeds) LLVMFuzzerTestOneInput(s.data(), s.size());
  if (seeds.empty()) seeds.emplace_back(16, 0);
  XorShift r;
  for (long i = 0; i < iterations; ++i) {
    std::vector<uint8_t> d = seeds[r.Below(seeds.size())];
    Mutate(d, r);
    LLVMFuzzerTestOneInput(d.data(), d.size());
  }
  std::printf("fuzz driver: %zu seeds, %ld mutations, no fault\n", seeds.size(), iterations);
  return 0;
}
