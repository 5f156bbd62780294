#include <cstdio>

// The updater's steps are not in place yet: the program checks its argument and says so.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: actualiza <installation root>\n");
        return 1;
    }
    std::printf("actualiza: the updater's steps are not built yet; nothing in %s was changed.\n", argv[1]);
    return 0;
}
