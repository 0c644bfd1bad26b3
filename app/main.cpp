#include <cstdio>

int main() {
    std::puts("bolo: the engine core is being built; nothing to show yet");
    return 0;
}
