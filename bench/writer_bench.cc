// The writer's inner loops on one long row, in bytes of pixel data a second:
// the whole row's text with the loops chosen at run time, and each loop in
// every version this processor runs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "header_out/colour.h"
#include "writer/header_text.h"
#include "header_out/row_kernels.h"

namespace {

norvane::LoadedBitmap one_row(std::int32_t width, std::uint16_t bits) {
  norvane::LoadedBitmap bitmap;
  bitmap.header.biWidth = width;
  bitmap.header.biHeight = 1;
  bitmap.header.biBitCount = bits;
  const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
  bitmap.header.biSizeImage = static_cast<std::uint32_t>(stride);
  norvane::allocate_pixel_array(stride, &bitmap.pixels);
  std::mt19937 random(7);
  for (std::uint64_t i = 0; i < stride; ++i) bitmap.pixels.data[i] = static_cast<std::uint8_t>(random());
  return bitmap;
}

// The whole text of a one-row header; bytes counted are those of the row.
void BM_Row(benchmark::State& state, std::uint16_t bits) {
  const auto bitmap = one_row(static_cast<std::int32_t>(state.range(0)), bits);
  std::size_t total = 0;
  for (auto _ : state) {
    norvane::write_header_text("ROW", bitmap, "\n", [&total](const char*, std::size_t size) {
      total += size;
      return true;
    });
  }
  benchmark::DoNotOptimize(total);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bitmap.pixels.size()));
}
BENCHMARK_CAPTURE(BM_Row, four_bit, 4)->Arg(1 << 16)->Arg(1 << 22);
BENCHMARK_CAPTURE(BM_Row, colour, 24)->Arg(1 << 16)->Arg(1 << 22);

// One version's colour packing of a row `state.range(0)` pixels wide.
void BM_Pack(benchmark::State& state, const norvane::RowKernels* kernels) {
  const auto bitmap = one_row(static_cast<std::int32_t>(state.range(0)), 24);
  std::vector<std::uint8_t> packed(static_cast<std::size_t>(state.range(0) / 2));
  for (auto _ : state) {
    kernels->pack_colour_pairs(bitmap.pixels.data.get(), packed.size(), packed.data());
    benchmark::DoNotOptimize(packed.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0) * 3);
}

// One version's constants for `state.range(0)` bytes; bytes counted are those
// of the text.
void BM_Format(benchmark::State& state, const norvane::RowKernels* kernels) {
  const auto bitmap = one_row(static_cast<std::int32_t>(2 * state.range(0)), 4);
  std::vector<char> text(static_cast<std::size_t>(state.range(0)) * norvane::kConstantChars + norvane::kConstantSlack);
  for (auto _ : state) {
    kernels->format_constants(bitmap.pixels.data.get(), static_cast<std::size_t>(state.range(0)), text.data());
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0) *
                          static_cast<std::int64_t>(norvane::kConstantChars));
}

const bool registered = [] {
  benchmark::AddCustomContext("row_kernels", norvane::row_kernels().name);
  for (const norvane::RowKernels* kernels : norvane::runnable_row_kernels()) {
    benchmark::RegisterBenchmark((std::string("BM_Pack/") + kernels->name).c_str(), BM_Pack, kernels)->Arg(1 << 16);
    benchmark::RegisterBenchmark((std::string("BM_Format/") + kernels->name).c_str(), BM_Format, kernels)
        ->Arg(1 << 15);
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
