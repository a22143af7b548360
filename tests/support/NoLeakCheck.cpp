// Programs that open a GL surface: the driver keeps allocations past its unloading, which the
// leak check cannot tell from ours, so they leave leak checking to the other test programs.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
