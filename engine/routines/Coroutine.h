#pragma once

// The C++20 coroutine library. The libc++ that emscripten ships (13) has it only as
// <experimental/coroutine>, in std::experimental; its compiler accepts that one for C++20
// coroutines. The names the routines use are brought into std so that the rest of the code is the
// same on every platform.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
