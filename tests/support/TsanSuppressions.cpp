// Linked into every binary of the ThreadSanitizer build (REDOUBT_TSAN), so that each run, from
// ctest or by hand, reads the same suppressions without TSAN_OPTIONS.
//
// Mesa's software OpenGL driver (swrast_dri.so, llvmpipe) is not built with ThreadSanitizer: its
// worker threads synchronise in ways TSan cannot see, so it reports races between the driver's
// own frames whenever a texture or context is made or destroyed. Only reports with a frame in that
// library are suppressed; a race in our code without the driver on its stack is still reported.
extern "C" const char* __tsan_default_suppressions() { return "race:swrast_dri.so\n"; }
