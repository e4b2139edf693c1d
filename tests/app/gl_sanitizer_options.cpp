// These tests open an offscreen GL context. LeakSanitizer cannot stop the GL driver's worker
// threads at exit and aborts the run, so leak checks are off in this binary; address and
// undefined-behaviour checks stay on. (Only read by sanitizer builds.)
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
