// A check inside a fuzz harness: a property that does not hold aborts, so the fuzzer keeps the
// input and the replay test fails on it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void Check(bool holds, const char* what) {
    if (holds) return;
    std::fputs("fuzz check failed: ", stderr);
    std::fputs(what, stderr);
    std::fputs("\n", stderr);
    std::abort();
}

}  // namespace fuzz
