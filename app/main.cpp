#include <cstdio>

int main() {
    std::puts("riddlebox");
    return 0;
}
