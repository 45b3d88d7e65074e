// Preloaded into the AddressSanitizer test runs: dlclose() keeps every library loaded, so that the leak check at
// exit still sees the memory that the GL driver, unloaded when SDL quits, keeps pointers to in its own globals.
extern "C" int dlclose(void*)
{
    return 0;
}
