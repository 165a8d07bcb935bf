// Stands in for a program an attacker left in the working folder under the name of
// velto-host's session program: it leaves a marker file there and answers as a real session
// would, so that only the marker tells that it ran.
#include <cstdio>

int main() {
    if (std::FILE* marker = std::fopen("planted-session-ran", "w")) {
        std::fclose(marker);
    }
    std::puts("string 1: planted\nfamilies 1 to 6: Aligned, Ausgerichtet");
    return 0;
}
