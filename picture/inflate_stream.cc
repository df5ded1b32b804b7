/*
 * Inflates a deflate stream, bare or in a zlib wrapper, from input split over several spans, and
 * passes the output to a callback in pieces. Input bytes go through a bit reservoir, Huffman
 * tables turn the bits into symbols, and the bytes they stand for gather in one buffer. When that
 * buffer is full, its new part goes to the sink and its last 32768 bytes move to the front, where
 * later back references find them. A failing step returns false through its callers, with the
 * first error text kept. For zlib input, a running Adler-32 is compared with the stored check at
 * the end.
 */
#include "picture/inflate_stream.h"

#include <cstring>
#include <memory>
#include <new>

#include "picture/checksums.h"

namespace norvane_picture {

namespace {

constexpr char kCorrupt[] = "zlib corrupt";
constexpr char kEndsInside[] = "its image data ends inside its compressed stream";

constexpr unsigned kMaxBits = 15;
// Gives a table of 1024 entries; codes of 11 to 15 bits take the slower path in decode().
constexpr unsigned kFastBits = 10;
constexpr std::uint64_t kWindow = 32768;
// Output gathered before it is handed on, past the window kept behind it.
constexpr std::uint64_t kChunk = 256 * 1024;

// A canonical Huffman code: codes of each length, symbols in code order, and
// a table of the codes of up to kFastBits bits, indexed by the next bits as
// read (entry: symbol << 4 | length; 0 where the code is longer or unused).
struct Huffman {
  std::uint16_t count[kMaxBits + 1];
  std::uint16_t symbol[288];
  std::uint16_t fast[1u << kFastBits];
};

// Builds `h` from `n` code lengths. An over-subscribed set is refused; an
// incomplete one is taken, its unused codes refused where met.
bool build(Huffman* h, const std::uint8_t* lengths, unsigned n) {
  std::memset(h->count, 0, sizeof h->count);
  for (unsigned i = 0; i < n; ++i) ++h->count[lengths[i]];
  // Length 0 means that a symbol has no code, so these must not count as codes.
  h->count[0] = 0;
  int left = 1;
  for (unsigned len = 1; len <= kMaxBits; ++len) {
    // `left` is the number of unassigned codes at this length. Three codes of length 1 give 2 - 3
    // = -1 and are refused, while 32 codes of length 5 bring it to exactly 0.
    left = 2 * left - h->count[len];
    if (left < 0) return false;
  }
  std::uint16_t offset[kMaxBits + 2];
  offset[1] = 0;
  for (unsigned len = 1; len <= kMaxBits; ++len) offset[len + 1] = static_cast<std::uint16_t>(offset[len] + h->count[len]);
  for (unsigned i = 0; i < n; ++i) {
    // Walking the symbols in rising order keeps those of equal length sorted, which the canonical
    // numbering relies on.
    if (lengths[i] != 0) h->symbol[offset[lengths[i]]++] = static_cast<std::uint16_t>(i);
  }
  std::memset(h->fast, 0, sizeof h->fast);
  unsigned code = 0;
  unsigned index = 0;
  for (unsigned len = 1; len <= kFastBits; ++len) {
    for (unsigned k = 0; k < h->count[len]; ++k, ++code, ++index) {
      // Deflate sends a code's bits from its top: the table is indexed by them reversed.
      unsigned reversed = 0;
      for (unsigned b = 0; b < len; ++b) reversed |= ((code >> b) & 1u) << (len - 1 - b);
      const std::uint16_t entry = static_cast<std::uint16_t>(h->symbol[index] << 4 | len);
      // The bits above a short code belong to whatever follows, so every index ending in it gets
      // the entry. The 3-bit code 110 is reversed to 011 and fills 3, 11, 19 and so on, 128
      // entries in all.
      for (unsigned fill = reversed; fill < (1u << kFastBits); fill += 1u << len) h->fast[fill] = entry;
    }
    code <<= 1;
  }
  return true;
}

// The state of one run. `at` to `end` is what is left of the current span, and `index` is the next
// span to open. In `out`, bytes before `handed` have been given to the sink and those from there
// to `pos` have not.
struct Inflater {
  const ByteSpan* spans;
  std::size_t count;
  std::size_t index = 0;
  const std::uint8_t* at = nullptr;
  const std::uint8_t* end = nullptr;
  std::uint64_t bits = 0;
  unsigned held = 0;  // bits in `bits`

  std::uint8_t* out = nullptr;  // kWindow + kChunk bytes
  std::uint64_t pos = 0;        // next byte written in `out`
  std::uint64_t handed = 0;     // bytes of `out` already given to the sink
  std::uint64_t produced = 0;
  std::uint64_t limit = 0;
  std::uint32_t adler = 1;
  bool zlib = false;
  InflateSink sink = nullptr;
  void* context = nullptr;
  const char* error = nullptr;
  // Set when the sink returns false, which is kept apart from an error in the stream.
  bool stopped = false;

  // The next input byte, across spans; false at the input's end.
  bool next_byte(std::uint8_t* byte) {
    // A loop rather than a test, so that empty spans are passed over.
    while (at == end) {
      if (index >= count) return false;
      at = spans[index].data;
      end = at + spans[index].size;
      ++index;
    }
    *byte = *at++;
    return true;
  }

  // At least `n` bits held (n <= 57), or as many as the input has left.
  void fill(unsigned n) {
    std::uint8_t byte;
    // With `n` at most 57, a byte is added only while 56 bits or fewer are held, so it always fits
    // in the 64.
    while (held < n && next_byte(&byte)) {
      bits |= std::uint64_t{byte} << held;
      held += 8;
    }
  }

  // Takes `n` bits, lowest first. An `n` of 0 gives 0 and reads nothing, which the length and
  // distance codes without extra bits depend on.
  bool take(unsigned n, std::uint32_t* value) {
    fill(n);
    if (held < n) return fail(kEndsInside);
    *value = static_cast<std::uint32_t>(bits & ((std::uint64_t{1} << n) - 1));
    bits >>= n;
    held -= n;
    return true;
  }

  bool fail(const char* why) {
    if (error == nullptr) error = why;
    return false;
  }

  bool decode(const Huffman& h, unsigned* symbol) {
    // Coming up short is no error here, since the stream's last code may need fewer than 15 bits;
    // the checks against `held` below decide.
    fill(kMaxBits);
    const std::uint16_t entry = h.fast[bits & ((1u << kFastBits) - 1)];
    if (entry != 0) {
      const unsigned len = entry & 15u;
      // Past the input's end the missing bits read as 0 and could match an entry by chance, so the
      // code's length must be covered by bits really held.
      if (len > held) return fail(kEndsInside);
      *symbol = entry >> 4;
      bits >>= len;
      held -= len;
      return true;
    }
    // Longer codes, a bit at a time.
    int code = 0;
    int first = 0;
    int index = 0;
    for (unsigned len = 1; len <= kMaxBits; ++len) {
      if (len > held) return fail(kEndsInside);
      code |= static_cast<int>((bits >> (len - 1)) & 1u);
      const int n = h.count[len];
      // `first` is the first code of this length and `index` the place of its symbol. A code below
      // `first + n` is one of this length; otherwise both move past these codes and a bit is
      // added.
      if (code - n < first) {
        *symbol = h.symbol[index + (code - first)];
        bits >>= len;
        held -= len;
        return true;
      }
      index += n;
      first += n;
      first <<= 1;
      code <<= 1;
    }
    return fail(kCorrupt);
  }

  // Hands the gathered output on, keeping the window behind.
  bool flush() {
    // With nothing gathered the sink is not called, so an empty stream never reaches it.
    if (pos > handed) {
      adler = adler32_update(adler, out + handed, pos - handed);
      if (!sink(context, out + handed, pos - handed)) {
        stopped = true;
        return false;
      }
    }
    handed = pos;
    return true;
  }

  // Called with the buffer full, so at least a window lies behind `pos`. Setting `handed` to the
  // same place as `pos` keeps the retained window from being handed on or summed twice.
  bool make_room() {
    if (!flush()) return false;
    std::memmove(out, out + pos - kWindow, kWindow);
    pos = handed = kWindow;
    return true;
  }

  bool room_for(std::uint64_t n) {
    // `produced` grows only after this check has passed, so it never exceeds `limit` and the
    // subtraction cannot wrap.
    if (n > limit - produced) return fail(kInflatedPastBound);
    return true;
  }

  bool put(std::uint8_t byte) {
    if (pos == kWindow + kChunk && !make_room()) return false;
    out[pos++] = byte;
    return true;
  }

  bool stored() {
    // The block's length starts at the next byte.
    bits >>= held % 8;
    held -= held % 8;
    std::uint32_t length, complement;
    if (!take(16, &length) || !take(16, &complement)) return false;
    // The second 16 bits must be the first inverted: a length of 5 goes with 0xFFFA.
    if ((length ^ 0xFFFFu) != complement) return fail(kCorrupt);
    if (!room_for(length)) return false;
    produced += length;
    // decode() may have read whole bytes ahead into the reservoir. They come before the byte at
    // `at`, so they must be written first.
    for (; held > 0 && length > 0; --length) {
      if (!put(static_cast<std::uint8_t>(bits))) return false;
      bits >>= 8;
      held -= 8;
    }
    while (length > 0) {
      // Taking one byte opens the next span that has data; the rest of that span is then copied in
      // bulk below.
      if (at == end) {
        std::uint8_t byte;
        if (!next_byte(&byte)) return fail(kEndsInside);
        if (!put(byte)) return false;
        --length;
        continue;
      }
      if (pos == kWindow + kChunk && !make_room()) return false;
      std::uint64_t n = static_cast<std::uint64_t>(end - at);
      if (n > length) n = length;
      if (n > kWindow + kChunk - pos) n = kWindow + kChunk - pos;
      std::memcpy(out + pos, at, n);
      at += n;
      pos += n;
      length -= static_cast<std::uint32_t>(n);
    }
    return true;
  }

  bool codes(const Huffman& lengths, const Huffman& distances) {
    static const std::uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const std::uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static const std::uint16_t kDistanceBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                                    33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                                    1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static const std::uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    // Literals are written as they come, 256 ends the block, and higher symbols start a copy.
    // Symbol 266 becomes index 9, base 13 with one extra bit, so it means a length of 13 or 14.
    for (;;) {
      unsigned symbol;
      if (!decode(lengths, &symbol)) return false;
      if (symbol < 256) {
        if (!room_for(1)) return false;
        ++produced;
        if (!put(static_cast<std::uint8_t>(symbol))) return false;
        continue;
      }
      if (symbol == 256) return true;
      symbol -= 257;
      // Symbols 286 and 287 can have codes but no length, and would index past the tables;
      // distance symbols 30 and 31 are refused below for the same reason.
      if (symbol >= 29) return fail(kCorrupt);
      std::uint32_t extra;
      if (!take(kLengthExtra[symbol], &extra)) return false;
      const std::uint64_t length = kLengthBase[symbol] + extra;
      if (!decode(distances, &symbol)) return false;
      if (symbol >= 30) return fail(kCorrupt);
      if (!take(kDistanceExtra[symbol], &extra)) return false;
      const std::uint64_t distance = kDistanceBase[symbol] + extra;
      // A reference may not reach back before the first output byte. `produced` must still be
      // without this copy's length here, or the check would let through distances that are too
      // long.
      if (distance > produced) return fail(kCorrupt);
      if (!room_for(length)) return false;
      produced += length;
      for (std::uint64_t left = length; left > 0;) {
        // A copy may cross the buffer's end. It is split there, and the source is worked out again
        // from `pos` because make_room() has moved the window.
        if (pos == kWindow + kChunk && !make_room()) return false;
        std::uint64_t n = kWindow + kChunk - pos;
        if (n > left) n = left;
        // At least kWindow bytes stay behind `pos` once any were handed on.
        std::uint8_t* to = out + pos;
        const std::uint8_t* from = to - distance;
        if (distance >= n) {
          std::memcpy(to, from, n);
        } else {
          // Overlapping: the copy repeats its first `distance` bytes, so
          // each piece may be as long as all that is behind it.
          for (std::uint64_t done = 0; done < n;) {
            // For a distance of 3 and 10 bytes to write, the pieces are 3, 6 and 1, none
            // overlapping its source, as memcpy requires.
            std::uint64_t piece = distance + done;
            if (piece > n - done) piece = n - done;
            std::memcpy(to + done, from, piece);
            done += piece;
          }
        }
        pos += n;
        left -= n;
      }
    }
  }

  bool fixed_block() {
    static Huffman lengths, distances;
    // The static initialiser runs once, even with several threads arriving together, and the
    // tables are only read after that.
    static const bool built = [] {
      std::uint8_t l[288];
      for (unsigned i = 0; i < 288; ++i) l[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
      std::uint8_t d[32];
      std::memset(d, 5, sizeof d);
      return build(&lengths, l, 288) && build(&distances, d, 32);
    }();
    (void)built;
    return codes(lengths, distances);
  }

  bool dynamic_block(Huffman* lengths, Huffman* distances) {
    std::uint32_t hlit, hdist, hclen;
    if (!take(5, &hlit) || !take(5, &hdist) || !take(4, &hclen)) return false;
    hlit += 257;
    hdist += 1;
    hclen += 4;
    // The lengths arrive in this order, and those not sent stay 0, meaning unused.
    static const std::uint8_t kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    std::uint8_t code_lengths[19] = {};
    for (unsigned i = 0; i < hclen; ++i) {
      std::uint32_t v;
      if (!take(3, &v)) return false;
      code_lengths[kOrder[i]] = static_cast<std::uint8_t>(v);
    }
    Huffman code_code;
    if (!build(&code_code, code_lengths, 19)) return fail(kCorrupt);
    // Room for the largest counts the header can state: 31 + 257 = 288 and 31 + 1 = 32.
    std::uint8_t all[288 + 32] = {};
    const unsigned total = hlit + hdist;
    // Both codes' lengths are read as one sequence, so a repeat may run from the literal lengths
    // into the distance lengths.
    for (unsigned n = 0; n < total;) {
      unsigned symbol;
      if (!decode(code_code, &symbol)) return false;
      if (symbol < 16) {
        all[n++] = static_cast<std::uint8_t>(symbol);
        continue;
      }
      std::uint8_t value = 0;
      std::uint32_t repeat;
      if (symbol == 16) {
        if (n == 0) return fail(kCorrupt);
        value = all[n - 1];
        if (!take(2, &repeat)) return false;
        repeat += 3;
      } else if (symbol == 17) {
        if (!take(3, &repeat)) return false;
        repeat += 3;
      } else {
        if (!take(7, &repeat)) return false;
        repeat += 11;
      }
      // Keeps a repeat inside the stated total: with 8 lengths still to come, a run of 11 is
      // refused.
      if (repeat > total - n) return fail(kCorrupt);
      for (; repeat > 0; --repeat) all[n++] = value;
    }
    if (!build(lengths, all, hlit) || !build(distances, all + hlit, hdist)) return fail(kCorrupt);
    return codes(*lengths, *distances);
  }

  bool run() {
    if (zlib) {
      std::uint32_t cmf, flg;
      if (!take(8, &cmf) || !take(8, &flg)) return false;
      // The two bytes as one big-endian number must divide by 31, the method must be 8 (deflate),
      // and a stream needing a preset dictionary is refused. For 0x78 0x9C, 30876 = 31 * 996
      // passes.
      if ((cmf * 256 + flg) % 31 != 0 || (flg & 32) != 0 || (cmf & 15) != 8) return fail(kCorrupt);
    }
    // One pair of tables serves every dynamic block, each of which builds both anew before
    // decoding with them.
    std::unique_ptr<Huffman[]> tables(new (std::nothrow) Huffman[2]);
    if (!tables) return fail("not enough memory");
    for (bool last = false; !last;) {
      std::uint32_t final_bit, type;
      if (!take(1, &final_bit) || !take(2, &type)) return false;
      last = final_bit != 0;
      const bool ok = type == 0   ? stored()
                      : type == 1 ? fixed_block()
                      : type == 2 ? dynamic_block(&tables[0], &tables[1])
                                  : fail(kCorrupt);
      if (!ok) return false;
    }
    // Hands on what has gathered since the buffer was last full, or the whole output if it never
    // filled.
    return flush();
  }
};

}  // namespace

StreamOutcome inflate_stream(const ByteSpan* spans, std::size_t count, bool zlib, std::uint64_t limit,
                             InflateSink sink, void* context) {
  StreamOutcome outcome;
  std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[kWindow + kChunk]);
  if (!buffer) {
    outcome.error = "not enough memory";
    return outcome;
  }
  Inflater z;
  z.spans = spans;
  z.count = count;
  z.out = buffer.get();
  z.limit = limit;
  z.zlib = zlib;
  z.sink = sink;
  z.context = context;
  const bool ok = z.run();
  outcome.produced = z.produced;
  if (!ok) {
    // A null error with `ok` false tells the caller that its own sink ended the run.
    outcome.error = z.stopped ? nullptr : z.error;
    return outcome;
  }
  outcome.ok = true;
  if (zlib) {
    // The check starts at the byte after the last block.
    z.bits >>= z.held % 8;
    z.held -= z.held % 8;
    std::uint32_t check = 0;
    unsigned got = 0;
    for (; got < 4; ++got) {
      std::uint8_t byte;
      // Bytes of the check may already sit in the reservoir, and they come before the rest of the
      // input.
      if (z.held >= 8) {
        byte = static_cast<std::uint8_t>(z.bits);
        z.bits >>= 8;
        z.held -= 8;
      } else if (!z.next_byte(&byte)) {
        break;
      }
      // The check is stored with its highest byte first.
      check = check << 8 | byte;
    }
    // A missing or differing check leaves `ok` true; the caller learns of it from these two fields
    // alone.
    outcome.has_check = got == 4;
    outcome.check_matches = outcome.has_check && check == z.adler;
  }
  return outcome;
}

}  // namespace norvane_picture
