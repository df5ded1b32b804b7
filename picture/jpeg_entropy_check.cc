#include "picture/jpeg_entropy_check.h"

#include <bitset>
#include <cstring>
#include <new>
#include <vector>

namespace norvane_picture {

namespace {

constexpr char kShortScan[] = "a scan whose data ends before the last of its blocks";
constexpr char kNoScan[] = "its end marker comes before any scan";

constexpr int kFastBits = 9;

struct Huffman {
  bool defined = false;
  // Canonical codes: for each length, the first code, the last + 1, and
  // the index of its first symbol.
  std::int32_t first[17] = {};
  std::int32_t end[17] = {};
  std::int32_t index[17] = {};
  std::uint8_t symbols[256] = {};
  // The codes of up to kFastBits bits, by the next kFastBits bits: length
  // times 256 plus the symbol, 0 for a longer code.
  std::uint16_t fast[1 << kFastBits] = {};
};

struct Component {
  std::uint8_t id = 0;
  std::uint64_t h = 1;
  std::uint64_t v = 1;
  int dc = 0;
  int ac = 0;
  // Progressive: for each of its blocks, the AC coefficients (bit k for
  // zigzag position k) that earlier scans made nonzero, which decide the
  // bits a refinement scan holds.
  std::vector<std::uint64_t> nonzero;
};

// Bits of one entropy-coded interval, first bit highest: 0xFF 0x00 is a
// 0xFF byte; any other byte after 0xFF is a marker, where the interval's
// data ends. Past it come zero bits, counted: taking one is running out.
struct BitReader {
  const std::uint8_t* bytes;
  std::uint64_t size;
  std::uint64_t at;
  std::uint64_t buffer = 0;
  int count = 0;  // bits held, the lowest `fake` of them made up
  int fake = 0;
  bool ended = false;

  void fill() {
    while (count <= 56) {
      std::uint64_t byte = 0;
      if (fake > 0 || at >= size || (bytes[at] == 0xFF && (at + 1 >= size || bytes[at + 1] != 0x00))) {
        fake += 8;
      } else {
        byte = bytes[at];
        at += byte == 0xFF ? 2 : 1;
      }
      buffer = buffer << 8 | byte;
      count += 8;
    }
  }
  std::uint32_t peek(int n) {
    if (count < n) fill();
    return static_cast<std::uint32_t>(buffer >> (count - n)) & ((1u << n) - 1);
  }
  void take(int n) {
    count -= n;
    if (count < fake) ended = true;
  }
  std::uint32_t bits(int n) {
    if (n == 0) return 0;
    const std::uint32_t v = peek(n);
    take(n);
    return v;
  }
  // A symbol of `table`, or -1 for a code it does not have.
  int decode(const Huffman& table) {
    const std::uint32_t ahead = peek(16);
    const std::uint16_t fast = table.fast[ahead >> (16 - kFastBits)];
    if (fast != 0) {
      take(fast >> 8);
      return fast & 0xFF;
    }
    for (int length = kFastBits + 1; length <= 16; ++length) {
      const std::int32_t code = static_cast<std::int32_t>(ahead >> (16 - length));
      if (code < table.end[length] && code >= table.first[length]) {
        take(length);
        return table.symbols[table.index[length] + code - table.first[length]];
      }
    }
    // No code, where the data ran out first, is the data's end.
    if (count - fake < 16) {
      ended = true;
      return 0;
    }
    return -1;
  }
  // Starts over at a restart marker, the current byte's bits dropped.
  void restart() {
    buffer = 0;
    count = 0;
    fake = 0;
  }
};

bool read_tables(const std::uint8_t* p, std::uint64_t length, Huffman dc[4], Huffman ac[4]) {
  while (length >= 17) {
    const std::uint8_t kind = p[0];
    if ((kind >> 4) > 1 || (kind & 15) > 3) return false;
    Huffman& t = (kind >> 4) == 0 ? dc[kind & 3] : ac[kind & 3];
    std::uint64_t count = 0;
    for (int i = 1; i <= 16; ++i) count += p[i];
    if (count > 256 || 17 + count > length) return false;
    std::int32_t code = 0;
    std::int32_t k = 0;
    for (int len = 1; len <= 16; ++len) {
      t.first[len] = code;
      t.index[len] = k;
      code += p[len];
      k += p[len];
      t.end[len] = code;
      code <<= 1;
    }
    std::memcpy(t.symbols, p + 17, count);
    std::memset(t.fast, 0, sizeof t.fast);
    for (int len = 1; len <= kFastBits; ++len) {
      // Counts that overfill a length's codes give codes of no such length: none is fast.
      for (std::int32_t c = t.first[len]; c < t.end[len] && c < (1 << len); ++c) {
        const std::uint16_t entry = static_cast<std::uint16_t>(len << 8 | t.symbols[t.index[len] + c - t.first[len]]);
        const int spare = kFastBits - len;
        for (std::int32_t tail = 0; tail < (1 << spare); ++tail) t.fast[(c << spare) | tail] = entry;
      }
    }
    t.defined = true;
    p += 17 + count;
    length -= 17 + count;
  }
  return true;
}

struct Frame {
  bool seen = false;
  bool progressive = false;
  std::uint64_t width = 0;
  std::uint64_t height = 0;
  Component components[4];
  int count = 0;
  std::uint64_t hmax = 1;
  std::uint64_t vmax = 1;
};

// Walks one scan's data from `*at`. False where the data ends early.
// `followed` is false where the walk cannot follow it.
// The refinement of one block's AC coefficients Ss to Se: a correction bit
// for each coefficient already nonzero, new ones of size 1 with a sign bit.
// False for a code the table does not have.
bool refine_block(BitReader* r, const Huffman& table, int ss, int se, std::uint64_t* nonzero,
                  std::uint64_t* eob_run) {
  int k = ss;
  if (*eob_run == 0) {
    for (; k <= se; ++k) {
      const int rs = r->decode(table);
      if (rs < 0) return false;
      int run = rs >> 4;
      const int s = rs & 15;
      if (s != 0) {
        r->bits(1);
      } else if (run != 15) {
        *eob_run = (std::uint64_t{1} << run) + r->bits(run);
        break;
      }
      // Past nonzero coefficients (a correction bit each) and `run` zero ones.
      for (; k <= se; ++k) {
        if ((*nonzero >> k & 1) != 0) {
          r->bits(1);
        } else if (--run < 0) {
          break;
        }
      }
      if (s != 0 && k <= se) *nonzero |= std::uint64_t{1} << k;
      if (r->ended) return true;
    }
  }
  if (*eob_run > 0) {
    // A correction bit for each nonzero coefficient from k to Se.
    if (k <= se) {
      const std::uint64_t range = (se == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (se + 1)) - 1) &
                                  ~((std::uint64_t{1} << k) - 1);
      for (std::size_t n = std::bitset<64>(*nonzero & range).count(); n > 0;) {
        const int step = n > 16 ? 16 : static_cast<int>(n);
        r->bits(step);
        n -= static_cast<std::size_t>(step);
      }
    }
    --*eob_run;
  }
  return true;
}

bool walk_scan(const std::uint8_t* bytes, std::uint64_t size, std::uint64_t* at, const Frame& frame,
               Component* scan[4], int scan_count, int ss, int se, int ah, std::uint64_t restart,
               const Huffman dc[4], const Huffman ac[4], bool* followed) {
  *followed = true;
  const bool dc_scan = ss == 0;
  if (frame.progressive && !dc_scan && scan_count > 1) {
    *followed = false;  // AC coefficients come one component a scan
    return true;
  }
  for (int c = 0; c < scan_count; ++c) {
    if ((dc_scan && ah == 0 && !dc[scan[c]->dc].defined) || (!dc_scan && !ac[scan[c]->ac].defined) ||
        (!frame.progressive && !ac[scan[c]->ac].defined)) {
      *followed = false;
      return true;
    }
  }
  // The units the scan codes: whole MCUs when it holds more than one
  // component, else the component's own blocks.
  std::uint64_t units;
  if (scan_count > 1) {
    units = ((frame.width + 8 * frame.hmax - 1) / (8 * frame.hmax)) *
            ((frame.height + 8 * frame.vmax - 1) / (8 * frame.vmax));
  } else {
    const Component& c = *scan[0];
    const std::uint64_t w = (frame.width * c.h + frame.hmax - 1) / frame.hmax;
    const std::uint64_t h = (frame.height * c.v + frame.vmax - 1) / frame.vmax;
    units = ((w + 7) / 8) * ((h + 7) / 8);
  }
  std::uint64_t* nonzero = nullptr;
  if (frame.progressive && !dc_scan) {
    try {
      scan[0]->nonzero.resize(units, 0);
    } catch (const std::bad_alloc&) {
      *followed = false;
      return true;
    }
    nonzero = scan[0]->nonzero.data();
  }
  BitReader r{bytes, size, *at};
  std::uint64_t eob_run = 0;
  for (std::uint64_t unit = 0; unit < units; ++unit) {
    if (restart != 0 && unit != 0 && unit % restart == 0) {
      // Byte-aligned, then a restart marker.
      r.restart();
      if (r.at + 1 >= size || bytes[r.at] != 0xFF || bytes[r.at + 1] < 0xD0 || bytes[r.at + 1] > 0xD7) {
        *at = r.at;
        return false;
      }
      r.at += 2;
      eob_run = 0;
    }
    for (int c = 0; c < scan_count; ++c) {
      const Component& comp = *scan[c];
      const std::uint64_t blocks = scan_count > 1 ? comp.h * comp.v : 1;
      for (std::uint64_t b = 0; b < blocks; ++b) {
        if (dc_scan) {
          if (ah != 0) {
            r.bits(1);
          } else {
            const int s = r.decode(dc[comp.dc]);
            if (s < 0 || s > 16) return *followed = false, true;
            r.bits(s);
          }
          if (frame.progressive) continue;
        }
        // AC coefficients: all 63 in a baseline scan, Ss to Se in a progressive one.
        const int first = frame.progressive ? ss : 1;
        const int last = frame.progressive ? se : 63;
        if (nonzero != nullptr && ah != 0) {
          if (!refine_block(&r, ac[comp.ac], first, last, nonzero + unit, &eob_run)) return *followed = false, true;
          continue;
        }
        if (eob_run > 0) {
          --eob_run;
          continue;
        }
        for (int k = first; k <= last;) {
          const int rs = r.decode(ac[comp.ac]);
          if (rs < 0) return *followed = false, true;
          const int run = rs >> 4;
          const int s = rs & 15;
          if (s == 0) {
            if (run == 15) {
              k += 16;
              continue;
            }
            if (frame.progressive && run > 0) {
              eob_run = (std::uint64_t{1} << run) - 1 + r.bits(run);
            }
            break;
          }
          k += run;
          r.bits(s);
          if (nonzero != nullptr && k <= 63) nonzero[unit] |= std::uint64_t{1} << k;
          ++k;
        }
      }
      if (r.ended) {
        *at = r.at;
        return false;
      }
    }
  }
  *at = r.at;
  return !r.ended;
}

}  // namespace

const char* jpeg_entropy_damage(const std::uint8_t* bytes, std::uint64_t size) {
  Huffman dc[4];
  Huffman ac[4];
  Frame frame;
  std::uint64_t restart = 0;
  std::uint64_t scans = 0;
  std::uint64_t at = 2;
  for (;;) {
    if (size - at < 2 || bytes[at] != 0xFF) return nullptr;
    const std::uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    if (marker == 0xD9) return frame.seen && scans == 0 ? kNoScan : nullptr;
    if (marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    if (size - at < 4) return nullptr;
    const std::uint64_t length = std::uint64_t{bytes[at + 2]} << 8 | bytes[at + 3];
    if (length < 2 || length > size - at - 2) return nullptr;
    const std::uint8_t* p = bytes + at + 4;
    const std::uint64_t n = length - 2;
    at += 2 + length;
    if (marker == 0xC4) {
      if (!read_tables(p, n, dc, ac)) return nullptr;
    } else if (marker == 0xDD) {
      if (n < 2) return nullptr;
      restart = std::uint64_t{p[0]} << 8 | p[1];
    } else if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
      if (frame.seen || n < 6) return nullptr;
      frame.seen = true;
      frame.progressive = marker == 0xC2;
      frame.height = std::uint64_t{p[1]} << 8 | p[2];
      frame.width = std::uint64_t{p[3]} << 8 | p[4];
      frame.count = p[5];
      if (frame.count < 1 || frame.count > 4 || n < 6 + 3 * std::uint64_t(frame.count) || frame.width == 0 ||
          frame.height == 0) {
        return nullptr;
      }
      for (int i = 0; i < frame.count; ++i) {
        Component& c = frame.components[i];
        c.id = p[6 + 3 * i];
        c.h = p[7 + 3 * i] >> 4;
        c.v = p[7 + 3 * i] & 15;
        if (c.h < 1 || c.h > 4 || c.v < 1 || c.v > 4) return nullptr;
        if (c.h > frame.hmax) frame.hmax = c.h;
        if (c.v > frame.vmax) frame.vmax = c.v;
      }
    } else if (marker == 0xDA) {
      if (!frame.seen || n < 1) return nullptr;
      const int count = p[0];
      if (count < 1 || count > 4 || n < 4 + 2 * std::uint64_t(count)) return nullptr;
      Component* scan[4] = {nullptr, nullptr, nullptr, nullptr};
      for (int i = 0; i < count; ++i) {
        scan[i] = nullptr;
        for (int j = 0; j < frame.count; ++j) {
          if (frame.components[j].id == p[1 + 2 * i]) scan[i] = &frame.components[j];
        }
        if (scan[i] == nullptr) return nullptr;
        scan[i]->dc = (p[2 + 2 * i] >> 4) & 3;
        scan[i]->ac = p[2 + 2 * i] & 3;
      }
      const std::uint8_t* tail = p + 1 + 2 * count;
      const int ss = tail[0];
      const int se = tail[1];
      const int ah = tail[2] >> 4;
      if (frame.progressive ? (ss > 63 || se > 63 || ss > se || (ss == 0 && se != 0)) : false) return nullptr;
      ++scans;
      bool followed = true;
      if (!walk_scan(bytes, size, &at, frame, scan, count, frame.progressive ? ss : 0,
                     frame.progressive ? se : 63, frame.progressive ? ah : 0, restart, dc, ac, &followed)) {
        return kShortScan;
      }
      // Past the scan's data (all of it, where the walk did not follow it) to the next marker.
      for (; at + 1 < size; ++at) {
        if (bytes[at] != 0xFF) continue;
        const std::uint8_t next = bytes[at + 1];
        if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
          ++at;
          continue;
        }
        if (next != 0xFF) break;
      }
      (void)followed;
    }
  }
}

}  // namespace norvane_picture
