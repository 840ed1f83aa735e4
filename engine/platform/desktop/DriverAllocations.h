#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace gw {

// While one of these lives, the leak checker (in sanitizer builds) does not count new
// allocations as leaks. The system's OpenGL driver and its loader keep allocations for the life
// of the process and unload their code before the check runs, so the checker would report them
// without a name to suppress them by. Wrapped around calls into the driver only; our own objects
// are owned and freed by their holders.
class DriverAllocations {
 public:
#if defined(__SANITIZE_ADDRESS__)
  DriverAllocations() {
    __lsan_disable();
  }
  ~DriverAllocations() {
    __lsan_enable();
  }
#else
  // User-provided, so that a guard held only for its scope is not an unused variable.
  DriverAllocations() {}
  ~DriverAllocations() {}
#endif
  DriverAllocations(const DriverAllocations&) = delete;
  DriverAllocations& operator=(const DriverAllocations&) = delete;
};

}  // namespace gw
