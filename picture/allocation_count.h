#ifndef NORVANE_PICTURE_ALLOCATION_COUNT_H_
#define NORVANE_PICTURE_ALLOCATION_COUNT_H_

// The picture tests' operator new, which counts the bytes it holds, so that
// a test can bound the memory a decoder works in. Under a sanitizer, whose
// allocator is its own, nothing is counted.

namespace norvane_picture_test {

/// Whether allocations through operator new are counted in this build.
bool allocations_counted();

/// Takes the bytes held now as the start of a new peak.
void restart_peak();

/// The most bytes held through operator new since restart_peak, past those held then.
long long peak_since_restart();

}  // namespace norvane_picture_test

#endif  // NORVANE_PICTURE_ALLOCATION_COUNT_H_
