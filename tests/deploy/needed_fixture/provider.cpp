// The library that the fixture's users call into.
extern "C" __attribute__((visibility("default"))) int veltoFixtureProvided() {
    return 1;
}
