// The least any converter must do for a bitmap, to time norvane against:
// read the pixel array into one buffer, write the header's bytes (made
// before, by norvane) to a new file beside the output and rename it over the
// output. No byte is formatted.
//
//   io_floor [--cached] BITMAP HEADER OUTPUT
//
// The buffer is mapped as norvane maps a large pixel array (2 MiB aligned,
// huge pages asked for). The header's bytes go from HEADER to the new file
// inside the kernel (sendfile), one copy as norvane's own text costs; read
// and written in 1 MiB pieces where sendfile cannot. Those bytes come from
// memory, where norvane's come from a 1 MiB buffer in the cache: --cached
// writes as many bytes, HEADER's first MiB over and over from one buffer,
// the cost of the write alone and a stricter floor.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr std::size_t kHugePage = 2u << 20;
constexpr std::size_t kPiece = 1u << 20;

std::uint32_t u32_at(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

int fail(const char* what, const char* name) {
  std::fprintf(stderr, "io_floor: %s %s\n", what, name);
  return 1;
}

std::uint8_t* huge_page_buffer(std::size_t size) {
  void* region = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (region == MAP_FAILED) return nullptr;
  const auto address = reinterpret_cast<std::uintptr_t>(region);
  auto* start = static_cast<std::uint8_t*>(region) + (kHugePage - address % kHugePage) % kHugePage;
#ifdef MADV_HUGEPAGE
  madvise(start, size, MADV_HUGEPAGE);
#endif
  return start;
}

bool write_cached(int from, int to, std::size_t size) {
  static char piece[kPiece];
  const ssize_t got = read(from, piece, sizeof piece);
  if (got < 0 || (got == 0 && size > 0)) return false;
  for (std::size_t left = size; left > 0;) {
    const std::size_t n = left < static_cast<std::size_t>(got) ? left : static_cast<std::size_t>(got);
    if (write(to, piece, n) != static_cast<ssize_t>(n)) return false;
    left -= n;
  }
  return true;
}

bool copy_all(int from, int to, std::size_t size) {
  off_t at = 0;
  while (static_cast<std::size_t>(at) < size) {
    if (sendfile(to, from, &at, size - static_cast<std::size_t>(at)) <= 0) break;
  }
  if (lseek(from, at, SEEK_SET) != at) return false;
  static char piece[kPiece];
  for (;;) {
    const ssize_t n = read(from, piece, sizeof piece);
    if (n == 0) return true;
    if (n < 0 || write(to, piece, static_cast<std::size_t>(n)) != n) return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool cached = argc == 5 && std::string(argv[1]) == "--cached";
  if (cached) ++argv;
  if (argc != (cached ? 5 : 4)) {
    std::fprintf(stderr, "usage: %s [--cached] BITMAP HEADER OUTPUT\n", argv[0]);
    return 2;
  }
  const int bitmap = open(argv[1], O_RDONLY);
  std::uint8_t start[54];
  if (bitmap < 0 || pread(bitmap, start, sizeof start, 0) != static_cast<ssize_t>(sizeof start)) {
    return fail("cannot read", argv[1]);
  }
  const std::size_t offset = u32_at(start + 10);
  const std::size_t size = u32_at(start + 34);
  std::uint8_t* pixels = huge_page_buffer(size);
  if (pixels == nullptr) return fail("no memory for", argv[1]);
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = pread(bitmap, pixels + done, size - done, static_cast<off_t>(offset + done));
    if (n <= 0) return fail("cannot read", argv[1]);
    done += static_cast<std::size_t>(n);
  }

  const int header = open(argv[2], O_RDONLY);
  struct stat st;
  if (header < 0 || fstat(header, &st) != 0) return fail("cannot read", argv[2]);

  const std::string temporary = std::string(argv[3]) + ".floor-tmp";
  const int out = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (out < 0 || !(cached ? write_cached : copy_all)(header, out, static_cast<std::size_t>(st.st_size)) || close(out) != 0 ||
      rename(temporary.c_str(), argv[3]) != 0) {
    return fail("cannot write", argv[3]);
  }
  return 0;
}
