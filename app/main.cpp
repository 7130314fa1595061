#include <cstdio>

int main() {
    std::puts("Orcwatch");
    return 0;
}
