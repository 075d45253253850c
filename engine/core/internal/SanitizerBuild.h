#pragma once
// STICKCROWNS_ASAN is defined when the address sanitizer instruments this
// build (GCC says so by a macro, clang by a feature test).
#if defined(__SANITIZE_ADDRESS__)
#define STICKCROWNS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STICKCROWNS_ASAN 1
#endif
#endif
