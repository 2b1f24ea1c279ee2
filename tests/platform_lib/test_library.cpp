// Entry points with known answers, found by name by the library-loading tests.
extern "C" {

__attribute__((visibility("default"))) int ZolvaTestAdd(int a, int b) {
    return a + b;
}

__attribute__((visibility("default"))) const char* ZolvaTestName() {
    return "zolva test library";
}
}
