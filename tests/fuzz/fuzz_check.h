#pragma once
// A property a fuzz target checks: when it does not hold, the target aborts, and libFuzzer keeps
// the input that broke it.
#include <cstdio>
#include <cstdlib>

namespace orvelle::fuzz {

[[noreturn]] inline void PropertyBroken(const char* property, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, property);
    std::abort();
}

}  // namespace orvelle::fuzz

#define FUZZ_CHECK(property) \
    ((property) ? static_cast<void>(0) : ::orvelle::fuzz::PropertyBroken(#property, __FILE__, __LINE__))
