#include <cstdio>

int main() {
    std::puts("zavik");
    return 0;
}
