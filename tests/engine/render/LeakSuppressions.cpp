// fontconfig keeps part of its parsed configuration for the life of the process, and SDL's
// D-Bus connection (window mode) a message buffer (their own known leaks, not ours);
// LeakSanitizer reads this hook when the tests run under it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
