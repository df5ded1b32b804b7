#ifndef NORVANE_WEB_MODULE_MEMORY_H_
#define NORVANE_WEB_MODULE_MEMORY_H_

#include <cstdint>

namespace norvane_web {

/// The module's memory at `address`, as JavaScript hands an address over.
inline const std::uint8_t* at(std::uintptr_t address) { return reinterpret_cast<const std::uint8_t*>(address); }

}  // namespace norvane_web

#endif  // NORVANE_WEB_MODULE_MEMORY_H_
