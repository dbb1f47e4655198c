// The coroutine types the timed routines are built on, as engine::coro. The web build's standard
// library (emscripten 3.1.6, libc++ of LLVM 14) has them only in <experimental/coroutine>, which its
// compiler also takes for C++20 coroutines.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
