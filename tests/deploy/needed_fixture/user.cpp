// Calls into the provider library; built once linked with it and once without.
extern "C" int veltoFixtureProvided();

extern "C" __attribute__((visibility("default"))) int veltoFixtureUser() {
    return veltoFixtureProvided() + 1;
}
