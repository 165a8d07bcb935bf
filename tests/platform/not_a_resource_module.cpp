// A shared object that exports a function, but not the one of resource modules.
extern "C" int velto_test_not_a_string_table() {
    return 1;
}
