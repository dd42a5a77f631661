// fontconfig keeps part of its parsed configuration for the life of the process (its own
// known leak, not ours); LeakSanitizer reads this hook when the tests run under it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
